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

// Each step changes what the page shows, given its view's size.
const bottomRightCell = ['the bottom right cell', () => `grid.invert(${cell(lastColumn, lastRow)})`]
const cornerPixels = ['2 × 2 pixels in the bottom right corner', ({ width, height }) => `grid.spot(${width - 2}, ${height - 2}, 2, 2)`]
const changes = [
  ['a cell in the middle', () => `grid.invert(${middle})`],
  ['the top left cell', () => `grid.invert(${cell(0, 0)})`],
  ['a cell at the right edge', () => `grid.invert(${cell(lastColumn, 4)})`],
  ['a cell at the bottom edge', () => `grid.invert(${cell(6, lastRow)})`],
  bottomRightCell,
  ['the middle cell back to its first colour', () => `grid.invert(${middle})`],
  ['3 × 3 pixels in the middle of the view', ({ width, height }) =>
    `grid.spot(${Math.floor(width / 2)}, ${Math.floor(height / 2)}, 3, 3)`],
  // Where squares of any power of two from 4 to 256 meet.
  ['4 × 4 pixels across x = 256 and y = 256', () => 'grid.spot(254, 254, 4, 4)'],
  cornerPixels,
  ['the top right pixel', ({ width }) => `grid.spot(${width - 1}, 0, 1, 1)`],
  ['the bottom left pixel', ({ height }) => `grid.spot(0, ${height - 1}, 1, 1)`],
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

// Waits until the window shows all the page holds now, and returns that.
async function shows(desktop, app, page, what, scale) {
  let wrong = 'nothing read yet'
  try {
    return await until(what, async () => {
      const state = await page.evaluate('grid.state()')
      const { image, origin } = await desktop.view(app, state)
      wrong = mismatches(image, origin, expected(state, scale))
      return !wrong && state
    }, { timeout: 20000, interval: 150 })
  } catch (error) {
    assert.fail(`${error.message}: ${wrong}`)
  }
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
    // Every cell of the new document differs from the old one's.
    assert.ok(second.boxes.every((box, i) => box.colour !== first.boxes[i].colour))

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
    // Sizes that no cell or square of a power of two divides; the second is
    // larger than the first start in both directions.
    for (const [dx, dy] of [[-349, -139], [71, 33]]) {
      const view = { width: first.width + dx, height: first.height + dy }
      await desktop.resize(app, width + dx * scale, height + dy * scale)
      await until(`the view to take ${view.width} × ${view.height}`, async () => {
        const state = await page.evaluate('grid.state()')
        return state.width === view.width && state.height === view.height
      })
      const where = `at ${view.width} × ${view.height}`
      await shows(desktop, app, page, `the grid laid out anew to show ${where}`, scale)
      for (const [what, script] of [bottomRightCell, cornerPixels]) {
        await page.evaluate(script(view))
        await shows(desktop, app, page, `${what} to show ${where}`, scale)
      }
    }
  })
}
