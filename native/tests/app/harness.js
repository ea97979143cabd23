// What the test files share: one private X server per file, applications and
// servers started on it, and their ending in `after`, also when a test fails.
import { after } from 'node:test'
import { startApp } from './lib/app.js'
import { connectPage } from './lib/inspector.js'
import { startServer } from './lib/server.js'
import { until } from './lib/wait.js'
import { windowsOf } from './lib/x11.js'
import { startXvfb } from './lib/xvfb.js'

export { makeHome, startApp } from './lib/app.js'
export { connectPage, listTargets } from './lib/inspector.js'
export { startServer } from './lib/server.js'
export { until, within } from './lib/wait.js'
export * as x11 from './lib/x11.js'
export { startXvfb } from './lib/xvfb.js'

export const localOrigin = 'orvane://app.localhost'
export const startPage = `${localOrigin}/index.html`
export const isLocal = (address) => address.startsWith(`${localOrigin}/`)

// The file's X server, started on first use, and the ending of everything
// started through the returned object, in `after`.
export function testbed() {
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
      xvfb ??= startXvfb()
      return (await xvfb).display
    },

    // Starts the application and connects to its main window's start page.
    async launch({ home } = {}) {
      const app = await startApp({ home, display: await this.display() })
      own(() => app.stop())
      const page = await connectPage(app.inspectorPort, { matches: isLocal, what: 'the start page' })
      own(async () => page.close())
      await until('the start page to finish loading', async () =>
        (await page.evaluate('document.readyState')) === 'complete')
      return { app, page }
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

    async server(routes) {
      const server = await startServer(routes)
      own(() => server.stop())
      return server
    },
  }
}
