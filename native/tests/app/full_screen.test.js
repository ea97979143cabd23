// Full screen is the operator's: Janela › "Tela cheia" and F11 toggle it,
// Escape leaves it, and a page's full screen ends with the page's document,
// bringing the menu bar back.
import assert from 'node:assert/strict'
import { test } from 'node:test'
import { startPage, testbed, until, x11 } from './harness.js'
import { caughtUp } from './lib/barrier.js'
import { throughMenu } from './lib/menu_bar.js'
import { press } from './lib/pointer.js'
import { followPage, killWebProcesses } from './lib/renderers.js'
import { openScreen } from './lib/screen.js'
import { startWeston } from './lib/weston.js'

const bed = testbed()

// A click anywhere puts the page in full screen; it counts the Escapes it sees.
const screen = `<!doctype html><title>Tela</title>
  <button id="cheia" style="position: fixed; inset: 0">cheia</button>
  <script>
    window.escapes = 0
    addEventListener('keydown', (e) => { if (e.key === 'Escape') ++escapes })
    document.getElementById('cheia').onclick = () => document.documentElement.requestFullscreen()
  </script>`

async function launchOnScreen() {
  const { app, page } = await bed.launch()
  const server = await bed.server({ '/tela': screen, '/outra': screen })
  const other = await bed.server({ '/': screen })
  await openScreen(page, server.url('/tela'))
  const display = await bed.display()
  return { app, page, server, other, display, window: await bed.mainWindow(app) }
}

// Without a window manager the window keeps its size: full screen shows as the
// page taking the whole window, the menu bar hidden.
async function fillsWindow(display, window, page) {
  const [{ height }, inner] = await Promise.all([x11.geometry(display, window), page.evaluate('innerHeight', { timeout: 3000 })])
  return inner === height
}
const whole = (display, window, page, what) =>
  until(what, () => fillsWindow(display, window, page), { timeout: 10000 })
const withBar = (display, window, page, what) =>
  until(what, async () => !(await fillsWindow(display, window, page)), { timeout: 10000 })

async function pageFullScreen(display, window, page) {
  await withBar(display, window, page, 'the menu bar over the page')
  await press(display, window)
  await until('the page in full screen', () => page.evaluate('document.fullscreenElement !== null'), { timeout: 10000 })
  await whole(display, window, page, 'the page to fill the window')
}

const waysOut = [
  ['the page goes to another site', async ({ page, other }) => {
    // Another host name: another site, in a renderer of its own.
    const address = other.url('/').replace('127.0.0.1', 'localhost')
    await page.act(`location.href = ${JSON.stringify(address)}`)
    await page.waitForAddress('the other site', (a) => a === address)
  }],
  ['the page reloads itself', async ({ page, server }) => {
    const loads = server.requestsTo('/tela').length
    await page.act('location.reload()')
    await server.waitForRequest('the reload', () => server.requestsTo('/tela').length > loads)
  }],
  ['the page goes to another page of its server', async ({ page, server }) => {
    await page.act(`location.href = ${JSON.stringify(server.url('/outra'))}`)
    await page.waitForAddress('the other page', (a) => a === server.url('/outra'))
  }],
  ['"Trocar de servidor…"', async ({ page, display, window }) => {
    await x11.key(display, window, 'ctrl+shift+l')
    await page.waitForAddress('the chooser', (a) => a === `${startPage}?escolher=1`)
  }],
]

for (const [way, leave] of waysOut) {
  test(`a page's full screen ends when ${way}: the menu bar is back, and F11 and Escape work`, async () => {
    const bed_ = await launchOnScreen()
    const { page, display, window } = bed_
    await pageFullScreen(display, window, page)
    await leave(bed_)
    await until('the new document to load', async () => (await page.evaluate('document.readyState')) === 'complete')
    await withBar(display, window, page, 'the menu bar back over the new document')
    assert.equal(await page.evaluate('document.fullscreenElement'), null)

    if (way !== '"Trocar de servidor…"') {
      // The new document may go full screen in its turn.
      await pageFullScreen(display, window, page)
      await x11.key(display, window, 'Escape')
      await withBar(display, window, page, "Escape to end the new document's full screen")
    }
    await x11.key(display, window, 'F11')
    await whole(display, window, page, "the operator's full screen")
    await x11.key(display, window, 'Escape')
    await withBar(display, window, page, 'Escape to leave it')
  })
}

test("a page's full screen ends with its renderer", async () => {
  const { app, page, server, display, window } = await launchOnScreen()
  await pageFullScreen(display, window, page)
  const view = followPage(app, page, bed.own)
  const loads = server.requestsTo('/tela').length
  await killWebProcesses(app)
  await server.waitForRequest('the reload after the renderer ended', () => server.requestsTo('/tela').length > loads,
    { timeout: 30000 })
  await view.read('the menu bar back over the reloaded page', async (p) =>
    (await p.evaluate('document.readyState', { timeout: 3000 })) === 'complete' &&
    !(await fillsWindow(display, window, p)))
})

test('F11 and Escape end a page\'s full screen, and the page is told', async () => {
  const { page, display, window } = await launchOnScreen()
  for (const key of ['F11', 'Escape']) {
    await pageFullScreen(display, window, page)
    await x11.key(display, window, key)
    await withBar(display, window, page, `${key} to leave the page's full screen`)
    await until('the page to know it', () => page.evaluate('document.fullscreenElement === null'), { timeout: 10000 })
  }
  await caughtUp(page, display, window)
  assert.equal(await page.evaluate('escapes'), 0, 'Escape in full screen is the window\'s')
})

test('Janela › "Tela cheia" is the operator\'s: it outlives the page, Escape leaves it, then Escape is the page\'s', async () => {
  const { app, page, server, display, window } = await launchOnScreen()
  await withBar(display, window, page, 'the menu bar')
  // Minimizar, Maximizar, Tela cheia.
  await throughMenu(display, app, window, 2, 'Down Down Return')
  await whole(display, window, page, 'the window in full screen')

  await openScreen(page, server.url('/outra'))
  await caughtUp(page, display, window)
  assert.ok(await fillsWindow(display, window, page), 'full screen went with the page')

  await x11.key(display, window, 'Escape')
  await withBar(display, window, page, 'Escape to leave full screen')
  await caughtUp(page, display, window)
  assert.equal(await page.evaluate('escapes'), 0)
  await x11.key(display, window, 'Escape')
  await until('the page to get the next Escape', async () => (await page.evaluate('escapes')) === 1)
  assert.equal(await fillsWindow(display, window, page), false)

  await x11.key(display, window, 'F11')
  await whole(display, window, page, 'F11 to enter full screen')
  await x11.key(display, window, 'F11')
  await withBar(display, window, page, 'F11 to leave it')
})

// No seat on the compositor to click with: the page asks as the answer to a
// gesture that the inspector stands in for.
test("under Wayland a page's full screen ends with its document, and the compositor is told", async () => {
  const weston = await startWeston()
  bed.own(() => weston.stop())
  const { page } = await bed.launch({ screen: { wayland: weston.env } })
  const server = await bed.server({ '/tela': screen })
  const other = await bed.server({ '/': screen })
  await openScreen(page, server.url('/tela'))
  const main = () => weston.toplevels().find((t) => !t.closed && t.appId === 'br.com.orvane.playout')
  const barShown = async () => (await page.evaluate('innerHeight', { timeout: 3000 })) < main().geometry.height

  await until('the menu bar over the page', barShown)
  await page.send('Runtime.evaluate', {
    expression: 'document.documentElement.requestFullscreen()', emulateUserGesture: true,
  })
  await until('the window to ask for full screen', () => main()?.fullscreen, { timeout: 10000 })
  await until('the page to fill the window', async () => !(await barShown()), { timeout: 10000 })

  const address = other.url('/').replace('127.0.0.1', 'localhost')
  await page.act(`location.href = ${JSON.stringify(address)}`)
  await page.waitForAddress('the other site', (a) => a === address)
  await until('the window to leave full screen', () => main()?.fullscreen === false, { timeout: 10000 })
  await until('the menu bar back', barShown, { timeout: 10000 })
})

test("the operator's full screen outlives a page's full screen inside it", async () => {
  const { page, display, window } = await launchOnScreen()
  await x11.key(display, window, 'F11')
  await whole(display, window, page, "the operator's full screen")
  await press(display, window)
  await until('the page in full screen', () => page.evaluate('document.fullscreenElement !== null'), { timeout: 10000 })
  await page.evaluate('document.exitFullscreen()')
  assert.equal(await page.evaluate('document.fullscreenElement'), null)
  await caughtUp(page, display, window)
  assert.ok(await fillsWindow(display, window, page), "the operator's full screen went with the page's")
  await x11.key(display, window, 'F11')
  await withBar(display, window, page, 'F11 to leave it')
})
