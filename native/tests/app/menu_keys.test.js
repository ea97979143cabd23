// Each title of the menu bar opens by Alt and its access key, from a server's
// screen and from the start page, as in any desktop program.
import { test } from 'node:test'
import { startPage, testbed, until, x11 } from './harness.js'
import { openScreen } from './lib/screen.js'

const bed = testbed()
const chooser = `${startPage}?escolher=1`

test('Alt+S opens "Servidor": its entries by the arrows and Enter, from a server and from the start page', async () => {
  const server = await bed.server({ '/tela': '<title>tela</title><input autofocus>' })
  const { app, page } = await bed.launch()
  const display = await bed.display()
  const window = await bed.mainWindow(app)
  await openScreen(page, server.url('/tela'))
  await x11.key(display, window, 'alt+s')
  await x11.press(display, 'Return')
  await page.waitForAddress('the chooser by Alt+S', (a) => a === chooser)

  await until('the chooser to load', async () => (await page.evaluate('document.readyState')) === 'complete')
  await page.evaluate('window.marca = 1')
  await x11.key(display, window, 'alt+s')
  await x11.press(display, 'Down')
  await x11.press(display, 'Return')
  await until('"Recarregar a tela" by Alt+S', async () =>
    (await page.evaluate("typeof window.marca === 'undefined' && document.readyState === 'complete'")) === true)
})
