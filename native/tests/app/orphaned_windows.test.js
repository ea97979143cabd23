// A window that a page opened is closed through the handle its opening
// document got. Once that document is gone from the main window, whichever
// way it went, the next request for the window's path from the main window
// gets a window and a handle again, so the screen can close it; while the
// document lives, a second request is still answered null.
import assert from 'node:assert/strict'
import { test } from 'node:test'
import { connectPage, testbed, until, x11 } from './harness.js'
import { killWebProcesses } from './lib/renderers.js'

const bed = testbed()
const page = (title) => `<!doctype html><title>${title}</title><p>${title}</p>`

test('a window whose opening document is gone is handed to the next document that asks, which can close it', async () => {
  let unavailable = false
  const server = await bed.server({
    '/tela': () => unavailable
      ? { status: 503, headers: { 'retry-after': '2' }, body: page('manutenção') }
      : page('tela'),
    '/relatorio': page('relatório'),
  })
  const { app, page: first } = await bed.launch()
  const display = await bed.display()
  const mainWindow = await bed.mainWindow(app)
  let main = first
  const screen = server.url('/tela')
  await main.act(`location.href = ${JSON.stringify(screen)}`)

  const windowCount = async () => (await x11.windowsOf(display, app.pid)).length
  // The main window's page of the moment: a fresh document on the screen.
  const freshScreen = async (what) => {
    await until(what, async () => {
      try {
        return (await main.evaluate(`location.pathname === '/tela' && document.readyState === 'complete' &&
          document.title === 'tela' && window.relatorio === undefined`, { timeout: 3000 }))
      } catch {
        // The inspector loses a view whose renderer went away.
        main.close()
        main = await connectPage(app.inspectorPort, { matches: (a) => a.startsWith(screen), timeout: 5000 })
        return false
      }
    }, { timeout: 30000, interval: 200 })
  }
  const open = () => main.evaluate(
    `(window.relatorio = window.open('/relatorio', 'relatorio')) !== null`, { timeout: 5000 })

  const ways = {
    reload: () => x11.key(display, mainWindow, 'ctrl+r'),
    navigation: () => main.act(`location.href = '/tela?outra=1'`),
    'renderer killed': () => killWebProcesses(app),
    'recovery page': async () => {
      unavailable = true
      await x11.key(display, mainWindow, 'ctrl+r')
      await until('the recovery page', async () =>
        (await main.evaluate('document.title', { timeout: 3000 })) === 'Servidor fora do ar')
      unavailable = false
    },
  }
  await freshScreen('the screen')
  for (const [way, goAway] of Object.entries(ways)) {
    assert.equal(await open(), true, `${way}: the first request`)
    await until(`${way}: the window to show`, async () => (await windowCount()) === 2)
    // The document that holds the handle asks again: one window, null.
    assert.equal(await open(), false, `${way}: a request while the opener holds its handle`)

    await goAway()
    await freshScreen(`${way}: a new document on the screen`)
    assert.equal(await windowCount(), 2, `${way}: the window outlived its opener`)

    assert.equal(await open(), true, `${way}: the request of the new document`)
    await main.evaluate('window.relatorio.close()')
    await until(`${way}: the window to close through the new handle`, async () =>
      (await windowCount()) === 1, { timeout: 10000 })
  }
})
