// The main window: the size of its web view, its smallest size, its title.
import assert from 'node:assert/strict'
import { test } from 'node:test'
import { testbed, until, x11 } from './harness.js'

const bed = testbed()
const viewSize = (page) => page.evaluate('({ width: innerWidth, height: innerHeight })')

test('the web view opens at 1600 × 950 and the window asks for at least 1100 × 700', async () => {
  const { app, page } = await bed.launch()
  const display = await bed.display()
  const window = await bed.mainWindow(app)
  assert.deepEqual(await viewSize(page), { width: 1600, height: 950 })
  assert.deepEqual(await page.evaluate("shell.invoke('core:window:inner_size')"), { width: 1600, height: 950 })
  // Whatever sits above the web view (a menu bar) adds to the window.
  const { width, height } = await x11.geometry(display, window)
  const above = height - 950
  assert.equal(width, 1600)
  assert.ok(above >= 0, `the window is ${width} × ${height}`)
  assert.deepEqual(await x11.minimumSize(display, window), { width: 1100, height: 700 + above })
})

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
  await until('the title of the start page', async () => (await x11.title(display, window)) === 'Orvane Playout')
  for (const title of ['Primeiro título', 'Segundo título — ç']) {
    await page.evaluate(`document.title = ${JSON.stringify(title)}`)
    await until(`the window title to become ${title}`, async () => (await x11.title(display, window)) === title)
    assert.equal(await page.evaluate("shell.invoke('core:window:title')"), title)
  }
})
