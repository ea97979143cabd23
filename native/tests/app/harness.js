// What the test files share: one private X server per file, applications and
// servers started on it, and their ending in `after`, also when a test fails.
import { after } from 'node:test'
import assert from 'node:assert/strict'
import { startApp } from './lib/app.js'
import { connectPage } from './lib/inspector.js'
import { localOrigin } from './lib/local_origin.js'
import { endAll } from './lib/processes.js'
import { startServer } from './lib/server.js'
import { until, within } from './lib/wait.js'
import { click, geometry, requestClose, windowsOf } from './lib/x11.js'
import { startXvfb } from './lib/xvfb.js'

export { makeHome, startApp } from './lib/app.js'
export { connectPage, listTargets } from './lib/inspector.js'
export { startServer } from './lib/server.js'
export { until, within } from './lib/wait.js'
export * as x11 from './lib/x11.js'
export { startXvfb } from './lib/xvfb.js'

export { localHost, localOrigin, localScheme } from './lib/local_origin.js'
export const startPage = `${localOrigin}/index.html`
export const isLocal = (address) => address.startsWith(`${localOrigin}/`)

// The file's X server, started on first use (`screen` sizes it, as for
// startXvfb), and the ending of everything started through the returned
// object, in `after`.
export function testbed({ screen } = {}) {
  const owned = []
  let xvfb
  after(async () => {
    for (const stop of owned.reverse()) await stop().catch(() => {})
    await (await xvfb?.catch(() => null))?.stop()
  })
  const own = (stop) => owned.push(stop)

  return {
    own,

    // The display name, ":N".
    async display() {
      xvfb ??= startXvfb(screen)
      return (await xvfb).display
    },

    // Starts the application and connects to its main window's start page.
    // `screen` is { wayland: weston.env } to start it on a compositor instead of
    // the file's X server; `extraEnv` is added to its environment; `program`
    // is another executable than the build's.
    async launch({ home, screen, extraEnv, program } = {}) {
      const { app, page } = await this.start({ home, screen, extraEnv, program, matches: isLocal, what: 'the start page' })
      // In one evaluation: the view's first, empty document is complete too,
      // and may still be there when the inspector lists the view.
      await until('the start page to finish loading', async () =>
        (await page.evaluate(`location.href.startsWith(${JSON.stringify(localOrigin)}) && document.readyState === 'complete'`)) === true)
      return { app, page }
    },

    // Starts the application and connects to its main window, whatever page
    // it shows by then: one that leaves the start page at once may be gone
    // before the inspector lists it.
    async start({ home, screen, extraEnv, program, matches = () => true, what = 'the main window' } = {}) {
      const app = await startApp({ home, extraEnv, program, ...(screen ?? { display: await this.display() }) })
      own(() => app.stop())
      const page = await connectPage(app.inspectorPort, { matches, what })
      own(async () => page.close())
      return { app, page }
    },

    // Closes the main window as its user would, and waits for the
    // application to end by itself, and for the engine's processes, which
    // may still be writing the storage that the next start reads.
    async quit(app) {
      const window = await this.mainWindow(app)
      const helpers = app.descendants()
      await requestClose(await this.display(), window)
      const { code, signal } = await within('the application to end after its window closed', app.exited, 20000)
      assert.deepEqual({ code, signal }, { code: 0, signal: null }, app.stderr())
      await endAll(helpers)
    },

    // Opens `address` in a new window by window.open from `page`, and
    // connects to it once it has loaded.
    async openWindow(app, page, address) {
      await page.evaluate(`void window.open(${JSON.stringify(address)})`)
      const other = await connectPage(app.inspectorPort, {
        matches: (a) => a === address, what: 'the page of the new window', timeout: 15000,
      })
      own(async () => other.close())
      await until('the new window to load its page', async () =>
        (await other.evaluate('document.readyState')) === 'complete')
      return other
    },

    // A real click in the middle of the first element matching `selector` of
    // the page that X window `window` shows; `options` as for x11.click.
    async clickOn(window, page, selector, options) {
      const display = await this.display()
      const box = await page.evaluate(`(() => {
        const box = document.querySelector(${JSON.stringify(selector)}).getBoundingClientRect()
        return { left: box.left + box.width / 2, top: box.top + box.height / 2, view: innerHeight }
      })()`)
      // The web view fills the window below the menu bar.
      const { height } = await geometry(display, window)
      await click(display, window, box.left, box.top + height - box.view, options)
    },

    // The application's one mapped window.
    async mainWindow(app) {
      const display = await this.display()
      const windows = await until('the main window to be mapped', async () => {
        const found = await windowsOf(display, app.pid)
        return found.length > 0 && found
      })
      if (windows.length !== 1) throw new Error(`expected one window, found ${windows.length}`)
      return windows[0]
    },

    async server(routes, options) {
      const server = await startServer(routes, options)
      own(() => server.stop())
      return server
    },
  }
}
