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

// Kills the renderer of `window`'s page and waits for `address` back as a
// new document: the old one had `marca`.
async function crashAndReturn(app, window, address, what) {
  await evaluate(window.page, 'window.marca = 1')
  await killWebProcesses(app)
  await window.read(what, async (p) =>
    (await evaluate(p, 'location.href')) === address &&
    (await evaluate(p, 'document.readyState === "complete" && window.marca === undefined')))
}

test('a killed renderer reloads the page, and a crash loop ends on the recovery page', async () => {
  const { app, page } = await bed.launch()
  const server = await bed.server({ '/tela': screen })
  const address = server.url('/tela?canal=2')
  await openScreen(page, address)

  const window = followPage(app, page, bed.own)
  for (let crash = 1; crash <= 3; ++crash) {
    await crashAndReturn(app, window, address, `the screen back after crash ${crash}`)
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

// A restart is a reload of the page's own entry: Back still leads to the page
// before it, however often the renderer dies.
test("a killed renderer's reloads keep the window's history as it was", async () => {
  const { app, page } = await bed.launch()
  const server = await bed.server({ '/antes': '<!doctype html><title>Antes</title>', '/tela': screen })
  const earlier = server.url('/antes')
  const address = server.url('/tela?canal=2')
  await openScreen(page, earlier)
  await openScreen(page, address)
  const length = await evaluate(page, 'history.length')

  const window = followPage(app, page, bed.own)
  for (let crash = 1; crash <= 2; ++crash) {
    await crashAndReturn(app, window, address, `the screen back after crash ${crash}`)
    assert.equal(await evaluate(window.page, 'history.length'), length, `after crash ${crash}`)
  }
  await window.page.act('history.back()')
  await window.page.waitForAddress('the page before the screen', (a) => a === earlier)
})

// A form's answer reloaded would send the form again, unasked.
test('a killed renderer does not send the form its page answered again', async () => {
  const { app, page } = await bed.launch()
  const server = await bed.server({
    '/antes': `<!doctype html><title>Antes</title>
      <form method="post" action="/tela"><input name="canal" value="2"></form>`,
    '/tela': screen,
  })
  await openScreen(page, server.url('/antes'))
  await page.act('document.forms[0].submit()')
  await server.waitForRequest('the form', (r) => r.path === '/tela')
  await until('the answer to load', async () =>
    (await evaluate(page, 'document.readyState === "complete" && document.title')) === 'Tela do servidor')

  await crashAndReturn(app, followPage(app, page, bed.own), server.url('/tela'), 'the screen back')
  assert.deepEqual(server.requestsTo('/tela').map((r) => r.method), ['POST', 'GET'])
})

const stoppedTitle = 'A tela parou de funcionar'

// The pages a renderer may keep killing: a server's screen, opened after
// another page, and the start page, whose recovery page is shown under no
// address of its own.
const crashingPages = [
  {
    what: "a server's screen",
    async open(page) {
      const server = await bed.server({ '/antes': '<!doctype html><title>Antes</title>', '/tela': screen })
      const earlier = server.url('/antes')
      await openScreen(page, earlier)
      await openScreen(page, server.url('/tela?canal=3'))
      return earlier
    },
  },
  { what: 'the start page', async open() {} },
]

// Past the restarts' budget each crash shows the recovery page and each of
// its tries brings the page back: the history is to stay as one such crash
// left it, however long the loop, with Back still leading where it did.
for (const crashing of crashingPages) {
  test(`a crash loop on ${crashing.what} leaves the history as one crash would`, async () => {
    const { app, page } = await bed.launch()
    const earlier = await crashing.open(page)
    const address = await evaluate(page, 'location.href')
    const before = await evaluate(page, 'history.length')
    const window = followPage(app, page, bed.own)
    for (let crash = 1; crash <= 3; ++crash)
      await crashAndReturn(app, window, address, `the page back after restart ${crash}`)

    // Seen in the window's title, which follows the page's: the recovery
    // page's first pause is short for the inspector to connect in.
    const display = await bed.display()
    const id = await bed.mainWindow(app)
    const lengths = []
    for (let crash = 1; crash <= 3; ++crash) {
      await evaluate(window.page, 'window.marca = 1')
      await killWebProcesses(app)
      await until(`recovery page ${crash}`, async () =>
        (await x11.title(display, id)) === stoppedTitle, { timeout: 30000, interval: 20 })
      lengths.push(await window.read(`the page back after recovery page ${crash}`, async (p) =>
        (await evaluate(p, 'location.href')) === address &&
        (await evaluate(p, `document.readyState === "complete" && window.marca === undefined &&
          document.title !== ${JSON.stringify(stoppedTitle)}`)) &&
        evaluate(p, 'history.length')))
    }
    assert.ok(lengths[0] <= before + 1, `${lengths[0]} entries, from ${before}`)
    assert.deepEqual(lengths, lengths.map(() => lengths[0]))
    if (earlier) {
      await window.page.act('history.back()')
      await window.page.waitForAddress('the page before the screen', (a) => a === earlier)
    }
  })
}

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
