// Waiting until the application has handled what a page did so far, for a
// test that checks that something did not happen: the page takes a title of
// its own, which reaches the window only once the application has handled
// every event the engine sent it before from that page.
import { until } from './wait.js'
import { title } from './x11.js'

let marks = 0

export async function caughtUp(page, display, window) {
  const mark = `marca ${++marks} ${process.pid}`
  const before = await page.evaluate('document.title')
  await page.evaluate(`document.title = ${JSON.stringify(mark)}`)
  await until('the application to catch up with the page', async () =>
    (await title(display, window)) === mark)
  await page.evaluate(`document.title = ${JSON.stringify(before)}`)
}
