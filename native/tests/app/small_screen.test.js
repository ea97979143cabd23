// On a screen smaller than the window's size, or scaled down to one, the
// window opens within the screen, its title bar included, and its smallest
// size gives way too: on X11 and on Wayland, at scale 1 and 2.
import assert from 'node:assert/strict'
import { test } from 'node:test'
import { testbed, until, x11 } from './harness.js'
import { startWeston } from './lib/weston.js'

const screen = { width: 1280, height: 720 }
const bed = testbed({ screen })
const viewSize = (page) => page.evaluate('({ width: innerWidth, height: innerHeight })')

// The window on each desktop, in logical pixels: its whole size and the
// smallest it asks for.
const desktops = {
  async x11(scale) {
    const display = await bed.display()
    return {
      logical: { width: screen.width / scale, height: screen.height / scale },
      launch: () => bed.launch({ extraEnv: scale > 1 ? { GDK_SCALE: String(scale) } : {} }),
      async window(app) {
        const window = await bed.mainWindow(app)
        const logical = ({ width, height }) => ({ width: width / scale, height: height / scale })
        return {
          size: logical(await x11.geometry(display, window)),
          minimum: logical(await x11.minimumSize(display, window)),
        }
      },
    }
  },
  async wayland(scale) {
    // weston's output sizes are logical: at scale 2 this one is 1920 × 1080
    // device pixels.
    const logical = scale === 2 ? { width: 960, height: 540 } : screen
    const weston = await startWeston({ scale, ...logical })
    bed.own(() => weston.stop())
    return {
      logical,
      launch: () => bed.launch({ screen: { wayland: weston.env } }),
      async window() {
        const [main] = await until('the main window to take its size', () => {
          const made = weston.toplevels().filter((t) => !t.closed && t.geometry && t.minimum)
          return made.length > 0 && made
        })
        return { size: { width: main.geometry.width, height: main.geometry.height }, minimum: main.minimum }
      },
    }
  },
}

for (const desktop of ['x11', 'wayland']) {
  for (const scale of [1, 2]) {
    test(`${desktop} at scale ${scale}: the window and its smallest size fit the screen`, async () => {
      const on = await desktops[desktop](scale)
      const { app, page } = await on.launch()
      const { size, minimum } = await on.window(app)
      const { width, height } = on.logical
      // As wide as the screen lets it be, and as high, less what is above the view.
      assert.deepEqual(size, { width: Math.min(1600, width), height }, `on ${width} × ${height}`)
      const above = height - (await viewSize(page)).height
      assert.ok(above > 0, `${above} px above the view`)
      assert.deepEqual(await viewSize(page), { width: Math.min(1600, width), height: height - above })
      assert.deepEqual(minimum, { width: Math.min(1100, width), height: Math.min(700 + above, height) })
    })
  }
}
