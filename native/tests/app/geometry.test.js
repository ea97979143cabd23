// The main window: the size of its web view, its smallest size, its name to
// the desktop and its title, on X11 and on Wayland, where the toolkit draws
// the title bar itself, as on GNOME.
import assert from 'node:assert/strict'
import { test } from 'node:test'
import { testbed, until, x11 } from './harness.js'
import { openScreen } from './lib/screen.js'
import { startWeston } from './lib/weston.js'
import { product } from './lib/product.js'

// Room for the window at scale 2.
const bed = testbed({ screen: { width: 3840, height: 2400 } })
const viewSize = (page) => page.evaluate('({ width: innerWidth, height: innerHeight })')
const appId = product.identifier

// How each desktop shows the main window, in logical pixels: its whole
// size, the smallest size it asks for, and the names it goes by.
const desktops = {
  async x11(scale) {
    const display = await bed.display()
    const extraEnv = scale > 1 ? { GDK_SCALE: String(scale) } : {}
    return {
      launch: () => bed.launch({ extraEnv }),
      async window(app) {
        const window = await bed.mainWindow(app)
        const size = await x11.geometry(display, window)
        const minimum = await x11.minimumSize(display, window)
        const logical = ({ width, height }) => ({ width: width / scale, height: height / scale })
        return { size: logical(size), minimum: minimum && logical(minimum), names: await x11.wmClass(display, window) }
      },
    }
  },
  async wayland(scale) {
    const weston = await startWeston({ scale })
    bed.own(() => weston.stop())
    return {
      launch: () => bed.launch({ screen: { wayland: weston.env } }),
      async window() {
        const [main] = await until('the main window to take its size', () => {
          const made = weston.toplevels().filter((t) => !t.closed && t.geometry && t.minimum)
          return made.length > 0 && made
        })
        return { size: main.geometry, minimum: main.minimum, names: [main.appId] }
      },
    }
  },
}

for (const desktop of ['x11', 'wayland']) {
  for (const scale of [1, 2]) {
    test(`${desktop} at scale ${scale}: the web view opens at 1600 × 950, at least 1100 × 700, named ${appId}`, async () => {
      const screen = await desktops[desktop](scale)
      const { app, page } = await screen.launch()
      assert.equal(await page.evaluate('devicePixelRatio'), scale)
      assert.deepEqual(await viewSize(page), { width: 1600, height: 950 })
      assert.deepEqual(await page.evaluate("shell.invoke('core:window:inner_size')"), { width: 1600, height: 950 })
      // Whatever sits above the web view (a menu bar, a title bar) adds to
      // the window.
      const { size, minimum, names } = await screen.window(app)
      const above = size.height - 950
      assert.equal(size.width, 1600)
      assert.ok(above > 0, `the window is ${size.width} × ${size.height}`)
      assert.deepEqual(minimum, { width: 1100, height: 700 + above })
      assert.ok(names.length > 0 && names.every((name) => name === appId), `the window is named ${names}`)
    })
  }
}

test('the web view cannot be made smaller than 1100 × 700', async () => {
  const { app, page } = await bed.launch()
  const display = await bed.display()
  const window = await bed.mainWindow(app)
  // A size above the minimum is taken as asked, so resizing works at all...
  await x11.resize(display, window, 1300, 900)
  await until('the web view to take the larger size', async () => {
    const size = await viewSize(page)
    return size.width === 1300 && size
  })
  // ...and one below it is not. With no window manager to hold the window
  // to its minimum, the X server takes the size and the toolkit puts it back
  // a moment later, so the view may pass through the smaller size.
  await x11.resize(display, window, 600, 400)
  let seen
  const minimum = { width: 1100, height: 700 }
  await until('the web view to settle at its minimum size', async () => {
    seen = await viewSize(page)
    return seen.width === minimum.width && seen.height === minimum.height
  }).catch(() => assert.fail(`the web view stayed at ${seen.width} × ${seen.height}`))
  assert.deepEqual(await page.evaluate("shell.invoke('core:window:inner_size')"), minimum)
  const frame = await x11.geometry(display, window)
  assert.ok(frame.width >= 1100 && frame.height >= 700, `the window is ${frame.width} × ${frame.height}`)
})

test('the window title follows every change of the document title', async () => {
  const { app, page } = await bed.launch()
  const display = await bed.display()
  const window = await bed.mainWindow(app)
  await until('the title of the start page', async () => (await x11.title(display, window)) === product.name)
  for (const title of ['Primeiro título', 'Segundo título — ç']) {
    await page.evaluate(`document.title = ${JSON.stringify(title)}`)
    await until(`the window title to become ${title}`, async () => (await x11.title(display, window)) === title)
    assert.equal(await page.evaluate("shell.invoke('core:window:title')"), title)
  }
})

test('the window keeps its title while the next document is untitled, until one names itself', async () => {
  const server = await bed.server({
    '/sem-titulo': '<!doctype html><p>sem título</p>',
    '/com-titulo': '<!doctype html><title>Tela nova</title><p>com título</p>',
  })
  const { app, page } = await bed.launch()
  const display = await bed.display()
  const window = await bed.mainWindow(app)
  await until('the title of the start page', async () => (await x11.title(display, window)) === product.name)
  const watch = await x11.watchTitle(display, window)
  bed.own(() => watch.stop())
  await openScreen(page, server.url('/sem-titulo'))
  assert.equal(await x11.title(display, window), product.name)
  await openScreen(page, server.url('/com-titulo'))
  await until('the title of the titled page', async () => (await x11.title(display, window)) === 'Tela nova')
  await watch.stop()
  assert.deepEqual([...new Set(watch.seen())], [product.name, 'Tela nova'])
})
