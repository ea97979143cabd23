// A page whose renderer dies (killed here, as a crash or the memory limit
// would end it) or hangs is reloaded by itself, a few times at most; a page
// that keeps dying ends on the recovery page.
import assert from 'node:assert/strict'
import { test } from 'node:test'
import { testbed, until, x11 } from './harness.js'
import { followPage, killWebProcesses } from './lib/renderers.js'
import { openScreen } from './lib/screen.js'

const bed = testbed()

const screen = '<!doctype html><title>Tela do servidor</title><h1>Tela</h1>'

const evaluate = (page, expression) => page.evaluate(expression, { timeout: 3000 })

test('a killed renderer reloads the page, and a crash loop ends on the recovery page', async () => {
  const { app, page } = await bed.launch()
  const server = await bed.server({ '/tela': screen })
  const address = server.url('/tela?canal=2')
  await openScreen(page, address)

  const window = followPage(app, page, bed.own)
  for (let crash = 1; crash <= 3; ++crash) {
    await evaluate(window.page, 'window.marca = 1')
    await killWebProcesses(app)
    // Back at the address as a new document: the old one had `marca`.
    await window.read(`the screen back after crash ${crash}`, async (p) =>
      (await evaluate(p, 'location.href')) === address &&
      (await evaluate(p, 'document.readyState === "complete" && window.marca === undefined')))
    assert.equal(server.requestsTo('/tela').length, 1 + crash, `after crash ${crash}`)
  }

  // The fourth within minutes is one too many: no reload, the recovery page,
  // seen in the window's title, which follows the page's.
  const display = await bed.display()
  const id = await bed.mainWindow(app)
  await killWebProcesses(app)
  await until('the recovery page', async () =>
    (await x11.title(display, id)) === 'A tela parou de funcionar', { timeout: 30000, interval: 20 })
  assert.equal(server.requestsTo('/tela').length, 4)

  // Left alone, it tries again after its pause, and the page stays.
  await window.read('the screen after the pause', async (p) =>
    (await evaluate(p, 'document.title')) === 'Tela do servidor')
  assert.equal(app.running, true)
})

test('a renderer that stops answering is ended and the page reloaded', async () => {
  const { app, page } = await bed.launch()
  let loads = 0
  const server = await bed.server({
    // The first load hangs its script for good; the next ones are fine.
    '/tela': () => (++loads === 1
      ? '<!doctype html><title>Presa</title><script>onload = () => setTimeout(() => { for (;;) {} }, 300)</script>'
      : screen),
  })
  const address = server.url('/tela')
  // Not waited for as a load: on a busy machine the page may be hanging
  // before the inspector asks whether it has loaded.
  await page.act(`location.href = ${JSON.stringify(address)}`)
  const window = followPage(app, page, bed.own)
  await until('the second load of the page', () => server.requestsTo('/tela').length >= 2, { timeout: 60000 })
  await window.read('the page answering again', async (p) =>
    (await evaluate(p, 'document.title')) === 'Tela do servidor' &&
    (await evaluate(p, 'location.href')) === address)
})
