// The engine's own dialogs and modes work as in a browser: a confirm() left
// open is not taken for a hung page, a server asking for a password gets the
// engine's login dialog, Ctrl+P opens the print dialog, and an element in
// full screen fills the window without the menu bar.
import assert from 'node:assert/strict'
import { setTimeout as delay } from 'node:timers/promises'
import { test } from 'node:test'
import { testbed, until, x11 } from './harness.js'
import { press } from './lib/pointer.js'
import { openScreen } from './lib/screen.js'

const bed = testbed()

async function launchOnScreen(body) {
  const { app, page } = await bed.launch()
  const server = await bed.server({ '/tela': `<!doctype html><title>Tela</title>${body}` })
  await openScreen(page, server.url('/tela'))
  const display = await bed.display()
  return { app, page, server, display, window: await bed.mainWindow(app) }
}

test('a confirm() waiting for the operator is not taken for a hung page', async () => {
  const { page, server, display, window } = await launchOnScreen('<p>Tela</p>')
  await page.act('window.resposta = confirm("Continuar?")')
  // Longer than a silent renderer is given before it is ended.
  await delay(25000)
  await x11.key(display, window, 'Return')
  assert.equal(await until('the answer', () => page.evaluate('window.resposta'), { timeout: 10000 }), true)
  assert.equal(server.requestsTo('/tela').length, 1)
})

test("a server that asks for a password gets it through the engine's dialog", async () => {
  const { app, page } = await bed.launch()
  const display = await bed.display()
  const window = await bed.mainWindow(app)
  const expected = `Basic ${Buffer.from('operador:senha').toString('base64')}`
  const server = await bed.server({
    // Keys typed before the dialog is up land here, where they do nothing.
    '/antes': '<!doctype html><title>Antes</title>',
    '/tela': (request) => (request.headers.authorization === expected
      ? '<!doctype html><title>Entrou</title>'
      : { status: 401, headers: { 'www-authenticate': 'Basic realm="Playout"' }, body: 'negado' }),
  })
  await openScreen(page, server.url('/antes'))
  await page.act(`location.href = ${JSON.stringify(server.url('/tela'))}`)
  await until('the request without a password', () => server.requestsTo('/tela').length >= 1)

  // The dialog opens by itself with the focus on the user name; until it is
  // up, the keys go to the page before.
  const authorised = () => server.requestsTo('/tela').some((r) => r.headers.authorization === expected)
  await until('the password to be sent', async () => {
    for (const key of ['ctrl+a', ...'operador', 'Tab', 'ctrl+a', ...'senha', 'Return'])
      await x11.key(display, window, key)
    return until('the answer', authorised, { timeout: 3000 }).catch(() => false)
  }, { timeout: 30000, interval: 500 })
  await page.waitForAddress('the page behind the password', (a) => a === server.url('/tela'))
  assert.equal(await until('its title', async () => page.evaluate('document.title').then(
    (title) => title === 'Entrou' && title)), 'Entrou')
})

test('Ctrl+P opens the print dialog', async () => {
  const { app, display, window } = await launchOnScreen('<p>Relatório</p>')
  await x11.key(display, window, 'ctrl+p')
  const dialog = await until('the print dialog', async () => {
    for (const id of await x11.windowsOf(display, app.pid))
      if (id !== window && (await x11.title(display, id)) === 'Imprimir') return id
    return null
  }, { timeout: 10000 })
  await x11.requestClose(display, dialog)
  await until('the print dialog to close', async () =>
    (await x11.windowsOf(display, app.pid)).length === 1)
})

test('an element in full screen takes the menu bar\'s place until Escape', async () => {
  const { page, display, window } = await launchOnScreen(
    `<button id="cheia" style="position: fixed; inset: 0">cheia</button>
     <script>document.getElementById('cheia').onclick = () => document.documentElement.requestFullscreen()</script>`)
  const height = await page.evaluate('innerHeight')
  await press(display, window)
  const full = await until('full screen', async () =>
    (await page.evaluate('document.fullscreenElement !== null')) && page.evaluate('innerHeight'), { timeout: 10000 })
  assert.ok(full > height, `the page kept ${full} of ${height} pixels`)

  await x11.key(display, window, 'Escape')
  await until('full screen to end', async () =>
    (await page.evaluate('document.fullscreenElement === null && innerHeight')) === height, { timeout: 10000 })
})
