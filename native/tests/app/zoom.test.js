// Ctrl+= / Ctrl+- / Ctrl+0 and Ctrl with the wheel zoom the focused window's
// page, while the menu's accelerators stay the program's.
import assert from 'node:assert/strict'
import { test } from 'node:test'
import { testbed, until, x11 } from './harness.js'
import { press } from './lib/pointer.js'
import { openScreen } from './lib/screen.js'

const bed = testbed()

// The page's width in its own pixels shrinks as the zoom grows.
const width = (page) => page.evaluate('innerWidth')
const zoomedTo = (page, base, level) => until(`the zoom to reach ${level}`, async () =>
  Math.abs((await width(page)) - Math.round(base / level)) <= 1, { timeout: 5000 })

const wheel = (display, window, button, times, { ctrl = true } = {}) =>
  press(display, window, { button, times, held: ctrl ? ['ctrl'] : [] })

test('zoom keys and the wheel step through the zoom levels, and Ctrl+0 resets them', async () => {
  const { app, page } = await bed.launch()
  const display = await bed.display()
  const window = await bed.mainWindow(app)
  const server = await bed.server({ '/tela': '<!doctype html><title>Tela</title><p style="height: 5000px">Tela</p>' })
  await openScreen(page, server.url('/tela'))
  const base = await width(page)

  const steps = [
    ['ctrl+equal', 1.1], ['ctrl+plus', 1.25], ['ctrl+KP_Add', 1.5],
    ['ctrl+minus', 1.25], ['ctrl+KP_Subtract', 1.1], ['ctrl+0', 1],
    ['ctrl+minus', 0.9], ['ctrl+minus', 0.8], ['ctrl+KP_0', 1],
  ]
  for (const [keys, level] of steps) {
    await x11.key(display, window, keys)
    await zoomedTo(page, base, level)
  }

  await wheel(display, window, 4, 2)  // up: in
  await zoomedTo(page, base, 1.25)
  await wheel(display, window, 5, 1)  // down: out
  await zoomedTo(page, base, 1.1)
  // The page is long enough to scroll: the wheel with Ctrl is the zoom's
  // alone, and without it the page's.
  assert.equal(await page.evaluate('scrollY'), 0)
  await wheel(display, window, 5, 3, { ctrl: false })
  await until('the page to scroll', async () => (await page.evaluate('scrollY')) > 0, { timeout: 5000 })
  await zoomedTo(page, base, 1.1)

  // The zoom is the window's, kept across its pages; Ctrl+R stays the menu's.
  await page.evaluate('window.marca = 1')
  await x11.key(display, window, 'ctrl+r')
  await until('the reload of Ctrl+R', async () =>
    (await page.evaluate('document.readyState === "complete" && window.marca === undefined')))
  await zoomedTo(page, base, 1.1)
  await x11.key(display, window, 'ctrl+0')
  await zoomedTo(page, base, 1)
})
