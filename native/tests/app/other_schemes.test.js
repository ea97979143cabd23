// A link to an address that no window of the application can show (mail,
// telephone, another program's scheme) leaves the server screen as it is,
// instead of replacing it with the engine's error text, and leaves no empty
// window behind.
import assert from 'node:assert/strict'
import { test } from 'node:test'
import { testbed, until, x11 } from './harness.js'
import { caughtUp } from './lib/barrier.js'
import { openScreen } from './lib/screen.js'

const bed = testbed()
const addresses = ['mailto:operacao@example.com', 'tel:+551130000000', 'orvane-mam:abrir?id=1']

test('links to other programs leave the screen and its windows as they are', async () => {
  const { app, page } = await bed.launch()
  const display = await bed.display()
  const main = await bed.mainWindow(app)
  const links = addresses.map((a, i) => `<a id="l${i}" href="${a}">${a}</a>`).join(' ')
  const server = await bed.server({ '/tela': `<!doctype html><title>Tela do servidor</title>${links}` })
  await openScreen(page, server.url('/tela'))
  await page.evaluate('window.marca = 1')

  for (let i = 0; i < addresses.length; ++i) {
    await page.evaluate(`document.getElementById('l${i}').click()`)
    await page.evaluate(`void window.open(${JSON.stringify(addresses[i])})`)
  }
  // Once the application has handled all of it: no error page, and the
  // blank windows the engine asked for are gone again.
  await caughtUp(page, display, main)
  assert.equal(await page.evaluate('location.href'), server.url('/tela'))
  assert.equal(await page.evaluate('window.marca'), 1)
  await until('only the main window to be left', async () => {
    const windows = await x11.windowsOf(display, app.pid)
    return windows.length === 1 && windows[0] === main
  })
})
