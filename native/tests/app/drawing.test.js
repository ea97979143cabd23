// Once a page covers the window, the window paints no background of its own
// under it at every frame; what the operator sees stays the same: the menu
// bar keeps its background, and the page fills the rest.
import assert from 'node:assert/strict'
import { test } from 'node:test'
import { testbed, until, x11 } from './harness.js'
import { openScreen } from './lib/screen.js'

const bed = testbed()

test('the menu bar keeps its background and the page fills the window, on the start page and on a server', async () => {
  const { app, page } = await bed.launch()
  const display = await bed.display()
  const window = await bed.mainWindow(app)
  const { width, height } = await x11.geometry(display, window)
  // The menu bar's empty right end, and the lower corners of the page.
  const points = [[width - 10, 5], [width - 10, height - 10], [10, height - 10]]
  const server = await bed.server({
    '/tela': '<!doctype html><title>Tela</title><style>html { background: #2a6f3a }</style>',
  })
  const cases = [
    ['the start page', null, '0f1114'],
    ['a server screen', server.url('/tela'), '2a6f3a'],
  ]
  let bar = null
  for (const [what, address, colour] of cases) {
    if (address) await openScreen(page, address)
    const seen = await until(`${what} to fill the window`, async () => {
      const [top, ...rest] = await x11.pixels(display, window, points)
      return rest.every((c) => c === colour) && { top, rest }
    }, { timeout: 10000, interval: 100 })
    // The theme's light bar, the same on every page.
    bar ??= seen.top
    assert.equal(seen.top, bar, what)
    assert.ok(parseInt(bar.slice(0, 2), 16) > 0xc0, `the menu bar is ${bar} on ${what}`)
  }
})
