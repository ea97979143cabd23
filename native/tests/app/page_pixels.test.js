// What the window shows of a page is what the page painted, pixel for pixel,
// read back from the display: after every change of a cell or of a few
// pixels, at the edges where the view ends, at scale 2, after a resize, after
// the document is replaced and after its renderer died and the page came back.
import assert from 'node:assert/strict'
import { test } from 'node:test'
import { testbed, until, x11 } from './harness.js'
import { columns, difference, expected, gridPage, mismatches, rows } from './lib/cell_grid.js'
import { followPage, killWebProcesses } from './lib/renderers.js'
import { openScreen } from './lib/screen.js'
import { startWeston } from './lib/weston.js'

// Room for the window at scale 2.
const bed = testbed({ screen: { width: 3840, height: 2400 } })

const cell = (column, row) => row * columns + column
const [lastColumn, lastRow] = [columns - 1, rows - 1]
const middle = cell(Math.floor(columns / 2), Math.floor(rows / 2))

// Each step changes what the page shows, given its view's size and scale
// (grid.state()). Squares of a few device pixels sit where tiles of any
// power of two from 4 to 256 end, or the view does.
const bottomRightCell = ['the bottom right cell', () => `grid.invert(${cell(lastColumn, lastRow)})`]
const cornerPixels = ['2 × 2 device pixels in the bottom right corner', ({ width, height, scale }) =>
  `grid.spot(${width * scale - 2}, ${height * scale - 2}, 2, 2)`]
const changes = [
  ['a cell in the middle', () => `grid.invert(${middle})`],
  ['the top left cell', () => `grid.invert(${cell(0, 0)})`],
  ['a cell at the right edge', () => `grid.invert(${cell(lastColumn, 4)})`],
  ['a cell at the bottom edge', () => `grid.invert(${cell(6, lastRow)})`],
  bottomRightCell,
  ['the middle cell back to its first colour', () => `grid.invert(${middle})`],
  ['3 × 3 device pixels in the middle of the view', ({ width, height, scale }) =>
    `grid.spot(${Math.floor((width * scale) / 2)}, ${Math.floor((height * scale) / 2)}, 3, 3)`],
  ['4 × 4 device pixels across x = 256 and y = 256', () => 'grid.spot(254, 254, 4, 4)'],
  ['the device pixel at 255, 300: the last column of a tile', () => 'grid.spot(255, 300, 1, 1)'],
  ['the device pixel at 300, 255: the last row of a tile', () => 'grid.spot(300, 255, 1, 1)'],
  cornerPixels,
  ['the top right device pixel', ({ width, scale }) => `grid.spot(${width * scale - 1}, 0, 1, 1)`],
  ['the bottom left device pixel', ({ height, scale }) => `grid.spot(0, ${height * scale - 1}, 1, 1)`],
  ['eight cells, one at each frame', () =>
    `grid.burst(${JSON.stringify([cell(1, 1), cell(11, 7), cell(3, 6), cell(lastColumn, 0), cell(0, lastRow), cell(9, 2), cell(5, 5), cell(1, 1)])})`],
  ['the small squares gone', () => 'grid.clearSpots()'],
]

// Where each desktop shows the view, and what it shows there, in device pixels.
const desktops = {
  async x11(scale) {
    const display = await bed.display()
    return {
      launch: () => bed.launch({ extraEnv: scale > 1 ? { GDK_SCALE: String(scale) } : {} }),
      async view(app, state) {
        const image = await x11.image(display, await bed.mainWindow(app))
        // The web view fills the window below the menu bar.
        return { image, origin: { x: 0, y: image.height - state.height * scale } }
      },
      resize: async (app, width, height) => x11.resize(display, await bed.mainWindow(app), width, height),
    }
  },
  async wayland(scale) {
    const weston = await startWeston({ scale, width: 1920, height: 1200, screenshots: true })
    bed.own(() => weston.stop())
    let origin = null
    return {
      launch: () => bed.launch({ screen: { wayland: weston.env } }),
      // The compositor places the window where it likes: the view's top left
      // is the first pixel of the output, row by row, with the colour of the
      // page's top left cell all over that cell's first rows.
      async view(app, state) {
        const image = await weston.screenshot()
        origin ??= locate(image, state, scale)
        return { image, origin: origin ?? { x: -1, y: -1 } }
      },
    }
  },
}

function locate(image, state, scale) {
  const colour = parseInt(state.boxes[0].colour, 16)
  const is = (x, y) => image.rgb(x, y) === colour
  const span = 10 * scale
  for (let y = 0; y + span < image.height; ++y)
    for (let x = 0; x + span < image.width; ++x)
      if (is(x, y) && is(x + span, y) && is(x, y + span) && is(x + span, y + span)) return { x, y }
  return null
}

const screens = [['x11', 1], ['x11', 2], ['wayland', 2]]

// What `probe` gives (as for until); a failure tells what `detail` says of
// the last look, or how the application ended, if it did.
async function awaiting(app, what, probe, detail) {
  try {
    return await until(what, probe, { timeout: 20000, interval: 150 })
  } catch (error) {
    const ended = app.running ? '' : ` (the application ended: ${JSON.stringify(await app.exited)})`
    assert.fail(`${error.message}${ended}: ${detail()}`)
  }
}

// Waits until the window shows all the page holds now, and returns that.
async function shows(desktop, app, page, what, scale) {
  let wrong = 'nothing read yet'
  return awaiting(app, what, async () => {
    const state = await page.evaluate('grid.state()')
    const { image, origin } = await desktop.view(app, state)
    wrong = state.scale === scale
      ? mismatches(image, origin, expected(state, scale))
      : `the page has ${state.scale} device pixels to a CSS pixel`
    return !wrong && state
  }, () => wrong)
}

// Runs every change on `page` and checks the window after each.
async function changeEach(desktop, app, page, scale, where) {
  for (const [what, script] of changes) {
    const before = await page.evaluate('grid.state()')
    // Two frames: one to paint, one that shows it.
    await page.evaluate(`await ${script(before)}, new Promise((shown) => requestAnimationFrame(() => requestAnimationFrame(shown)))`)
    const after = await page.evaluate('grid.state()')
    assert.ok(difference(expected(before, scale), expected(after, scale)) > 0, `${what} changes the page`)
    await shows(desktop, app, page, `${what} to show ${where}`, scale)
  }
}

const grid = () => {
  let loads = 0
  return bed.server({ '/grade': () => gridPage(++loads), '/outra': () => gridPage(++loads) })
}

for (const [name, scale] of screens) {
  const where = `on ${name} at scale ${scale}`

  test(`${where}: every change of the page shows, the rest stays, edges included`, async () => {
    const desktop = await desktops[name](scale)
    const { app, page } = await desktop.launch()
    const server = await grid()
    await openScreen(page, server.url('/grade'))
    await shows(desktop, app, page, `the grid to show ${where}`, scale)
    await changeEach(desktop, app, page, scale, where)
  })

  test(`${where}: a new document, and the page back after its renderer died, show all their own pixels`, async () => {
    const desktop = await desktops[name](scale)
    const { app, page } = await desktop.launch()
    const server = await grid()
    await openScreen(page, server.url('/grade'))
    const first = await shows(desktop, app, page, `the first document to show ${where}`, scale)
    await openScreen(page, server.url('/outra'))
    const second = await shows(desktop, app, page, `the second document to show ${where}`, scale)
    assert.ok(second.boxes.every((box, i) => box.colour !== first.boxes[i].colour),
      'every cell of the new document differs from the old one\'s')

    const window = followPage(app, page, bed.own)
    await killWebProcesses(app)
    await window.read('the page back after its renderer died', async (p) =>
      (await p.evaluate('grid.palette', { timeout: 3000 })) > second.palette)
    await shows(desktop, app, window.page, `the page back to show ${where}`, scale)
    await window.page.evaluate(bottomRightCell[1]())
    await shows(desktop, app, window.page, `a change after the renderer came back to show ${where}`, scale)
  })
}

for (const scale of [1, 2]) {
  test(`on x11 at scale ${scale}: after the window is made smaller and then larger, the page shows as laid out anew`, async () => {
    const desktop = await desktops.x11(scale)
    const { app, page } = await desktop.launch()
    const server = await grid()
    await openScreen(page, server.url('/grade'))
    const first = await shows(desktop, app, page, 'the grid to show', scale)
    const display = await bed.display()
    const { width, height } = await x11.geometry(display, await bed.mainWindow(app))
    // Sizes that no cell or square of a power of two divides: smaller than
    // at the start, then larger in both directions.
    for (const [dx, dy] of [[-349, -139], [71, 33]]) {
      const view = { width: first.width + dx, height: first.height + dy, scale }
      await desktop.resize(app, width + dx * scale, height + dy * scale)
      let seen = 'no size read yet'
      await awaiting(app, `the view to take ${view.width} × ${view.height}`, async () => {
        const state = await page.evaluate('grid.state()')
        seen = `the view is ${state.width} × ${state.height}`
        return state.width === view.width && state.height === view.height
      }, () => seen)
      const where = `at ${view.width} × ${view.height}`
      await shows(desktop, app, page, `the grid laid out anew to show ${where}`, scale)
      for (const [what, script] of [bottomRightCell, cornerPixels]) {
        await page.evaluate(script(view))
        await shows(desktop, app, page, `${what} to show ${where}`, scale)
      }
    }
  })
}
