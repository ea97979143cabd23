// No screen waits without a bound: a server that takes the connection and
// never answers ends, after the window's bound, as an outage on the recovery
// page, which returns to the screen as soon as the server answers again.
// While such a load is pending, a bar over the page shows that it loads.
import { isDeepStrictEqual } from 'node:util'
import assert from 'node:assert/strict'
import { test } from 'node:test'
import { testbed, until, x11 } from './harness.js'

const bed = testbed()
const unreachableTitle = 'Servidor fora do ar'
const tooSlow = 'O servidor demorou demais para responder.'
// The window's bound, and room for a loaded machine.
const bound = 20000
const margin = 10000
const amber = [0xf5, 0xa5, 0x24]

const screen = (name) =>
  `<!doctype html><title>${name}</title><style>html,body{margin:0;background:#fff}</style><h1>${name}</h1>`

// A server whose `/tela` can be made to take requests and leave them
// unanswered, as a hung server does; let go, it answers those too.
async function stallingServer() {
  const held = []
  let stalled = false
  const server = await bed.server({
    '/tela': (record, res) => {
      if (!stalled) return screen('Tela do servidor')
      return new Promise((resolve) => held.push(() => resolve(screen('Tela do servidor'))))
    },
  })
  const release = () => {
    stalled = false
    for (const answer of held.splice(0)) answer()
  }
  bed.own(async () => release())
  return { server, stall: () => { stalled = true }, release }
}

// Whether the window shows the loading bar: an amber row near its top,
// filled from the left at least a little.
async function showsLoadingBar(display, window) {
  const shown = await x11.image(display, window)
  for (let y = 0; y < Math.min(200, shown.height); ++y) {
    const across = [0.01, 0.05, 0.1].map((f) => shown.pixel(Math.round(shown.width * f), y))
    if (across.every((p) => p.every((c, i) => Math.abs(c - amber[i]) <= 24))) return true
  }
  return false
}

// The address's screen, loaded: its own document, not the one before it
// that the inspector may still report as complete.
async function openScreen(page, address) {
  await page.act(`location.href = ${JSON.stringify(address)}`)
  await until('the server screen', async () =>
    (await page.evaluate(`location.href + ' ' + document.title + ' ' + document.readyState`, { timeout: 5000 }).catch(() => null)) ===
    `${address} Tela do servidor complete`)
}

// A window on the stalling server's screen, loaded.
async function onScreen() {
  const stalling = await stallingServer()
  const { app, page } = await bed.launch()
  const display = await bed.display()
  const window = await bed.mainWindow(app)
  const address = stalling.server.url('/tela')
  await openScreen(page, address)
  return { ...stalling, page, display, window, address }
}

// The server stops answering and the operator reloads; resolves once the
// reload has reached the server, with the time of the key.
async function reloadUnanswered({ server, stall, display, window }) {
  stall()
  const asked = server.requestsTo('/tela').length
  const reloaded = Date.now()
  await x11.key(display, window, 'ctrl+r')
  await until('the reload to reach the server', () => server.requestsTo('/tela').length > asked, { timeout: 10000 })
  return reloaded
}

const what = (page) => page.evaluate(`({
  title: document.title,
  detail: document.getElementById('detalhe')?.textContent ?? null,
  address: document.getElementById('endereco')?.textContent ?? null,
})`, { timeout: 5000 })

test('a reload that gets no answer shows it loads, ends on the recovery page within the bound, and heals when the server answers', async () => {
  const screen = await onScreen()
  const { page, display, window, address, release } = screen
  assert.equal(await showsLoadingBar(display, window), false, 'no bar over a loaded screen')

  const reloaded = await reloadUnanswered(screen)
  await until('the loading bar', () => showsLoadingBar(display, window), { timeout: 5000, interval: 200 })

  const recovered = await until('the recovery page', async () => {
    const now = await what(page).catch(() => null)
    return now?.title === unreachableTitle && now
  }, { timeout: bound + margin, interval: 250 })
  const waited = Date.now() - reloaded
  assert.ok(waited >= bound - 1000, `the recovery page came after ${waited} ms, before the bound`)
  assert.deepEqual(recovered, { title: unreachableTitle, detail: tooSlow, address })
  assert.equal(await showsLoadingBar(display, window), false, 'the bar leaves with the pending load')

  // The server answers again: the screen returns by itself, at the page's try.
  release()
  const back = Date.now()
  await until('the screen to return', async () =>
    (await page.evaluate('document.title', { timeout: 5000 }).catch(() => null)) === 'Tela do servidor',
  { timeout: 15000, interval: 100 })
  console.log(`screen back ${Date.now() - back} ms after the stalled server answered again`)
})

test('a try of the recovery page that gets no answer ends within the bound too, with the next pause', async () => {
  const screen = await onScreen()
  const { page, release } = screen
  await reloadUnanswered(screen)
  await until('the first recovery page', async () => (await what(page).catch(() => null))?.title === unreachableTitle,
    { timeout: bound + margin, interval: 250 })
  const pauseOf = () => page.evaluate("document.getElementById('proxima')?.dataset.segundos ?? null", { timeout: 5000 }).catch(() => null)
  assert.equal(await pauseOf(), '2')
  // Its try is left unanswered in its turn: a new page with a longer pause.
  await until('the next recovery page', async () => (await pauseOf()) === '4', { timeout: 2000 + bound + margin, interval: 250 })
  release()
  await until('the screen to return', async () =>
    (await page.evaluate('document.title', { timeout: 5000 }).catch(() => null)) === 'Tela do servidor',
  { timeout: 15000, interval: 100 })
})

test('a reload answered late but within the bound lands, with no recovery page between', async () => {
  const screen = await onScreen()
  const { page, display, window, release } = screen
  await page.evaluate('window.antes = 1')
  await reloadUnanswered(screen)
  // The old document stays on air while the reload waits.
  await new Promise((resolve) => setTimeout(resolve, 3000))
  assert.equal(await page.evaluate('document.title + ":" + window.antes'), 'Tela do servidor:1')
  release()
  const back = Date.now()
  await until('the reloaded screen', async () =>
    (await page.evaluate('window.antes ?? "novo"', { timeout: 5000 }).catch(() => null)) === 'novo',
  { timeout: 10000, interval: 50 })
  console.log(`reloaded screen on air ${Date.now() - back} ms after the server answered`)
  assert.equal(await page.evaluate('document.title'), 'Tela do servidor')
  await until('the loading bar to leave', async () => !(await showsLoadingBar(display, window)), { timeout: 5000, interval: 200 })
})

test('a server that redirects the screen to an address the window does not open ends on a pt-BR page, not a wait', async () => {
  const to = (location) => ({ status: 302, headers: { location }, body: '' })
  const server = await bed.server({
    '/mailto': to('mailto:estudio@example.com'),
    '/local': to('orvane://app.localhost/index.html?desviado=1'),
    '/file': to('file:///etc/hostname'),
  })
  const { app, page } = await bed.launch()
  const display = await bed.display()
  const window = await bed.mainWindow(app)
  const ledAway = (target) => ({ title: 'A tela não pôde ser aberta', detail: `O endereço ${target} não abre nesta janela.` })
  // WebKitGTK 2.50 drops a redirect to a file without a word, as if the
  // server kept silent: the bound ends that one. 2.54 refuses it itself, and
  // the program's page for a page that does not open shows instead.
  const cases = [
    ['/mailto', [ledAway('mailto:estudio@example.com')], 10000],
    ['/local', [ledAway('orvane://app.localhost/index.html?desviado=1')], 10000],
    ['/file', [{ title: unreachableTitle, detail: tooSlow }, { title: 'Esta página não abre', detail: null, address: null }], bound + margin],
  ]
  for (const [path, outcomes, within] of cases) {
    const address = server.url(path)
    const expected = outcomes.map((outcome) => ({ address, ...outcome }))
    await page.act(`location.href = ${JSON.stringify(address)}`)
    let last = null
    await until(`the page for ${path}`, async () => {
      last = await what(page).catch(() => null)
      return expected.some((outcome) => isDeepStrictEqual(last, outcome))
    }, { timeout: within, interval: 200 }).catch((error) => {
      throw new Error(`${error.message}; last shown: ${JSON.stringify(last)}`)
    })
    await x11.key(display, window, 'ctrl+shift+l')
    await page.waitForAddress('the chooser', (a) => a.startsWith('orvane://app.localhost/index.html'))
    await until('the chooser to load', async () => (await page.evaluate('document.readyState').catch(() => null)) === 'complete')
  }
})
