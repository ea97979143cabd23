// Every window of the product's program (the main window, one that a page
// opens, the About window) goes by its identifier, the name of its desktop
// entry, on X11 and on Wayland, with a session bus and without one; the
// window a page opens has the main window's 1600 × 950 there too. Run once
// for each product the tree builds.
import assert from 'node:assert/strict'
import { test } from 'node:test'
import { testbed, until, x11 } from './harness.js'
import { ofHue, rgb } from './lib/pixels.js'
import { product } from './lib/product.js'
import { startSessionBus } from './lib/session_bus.js'
import { startWeston } from './lib/weston.js'

const bed = testbed()
const id = product.identifier
const objectPath = `/${id.replaceAll('.', '/')}`
const aboutTitle = `Sobre o ${product.name}`

// The About window through the menu bar: F10 opens "Arquivo", two steps to
// the left are "Ajuda", whose first entry is "Sobre".
async function aboutByKeyboard(app, main) {
  const display = await bed.display()
  const known = await x11.windowsOf(display, app.pid)
  const popups = async () => (await x11.windowsOf(display, app.pid)).filter((w) => !known.includes(w))
  await x11.key(display, main, 'F10', { at: [1200, 800] })
  let [popup] = await until('the first submenu to show', async () => (await popups()).length === 1 && popups())
  for (const step of [1, 2]) {
    const left = (await x11.geometry(display, popup)).x
    await x11.press(display, 'Left')
    popup = await until(`submenu ${step} to the left to show`, async () => {
      const [now] = await popups()
      return now && (await x11.geometry(display, now)).x !== left && now
    })
  }
  await x11.press(display, 'Return')
}

// Each desktop: how to start on it, the names and title of each window once
// `count` windows are there, and how to open the About window (null: no way
// from outside, Wayland having no input to send without a bus).
const desktops = {
  async x11() {
    const display = await bed.display()
    return {
      screen: undefined,
      async windows(app, count) {
        const windows = await until(`${count} windows to be mapped`, async () => {
          const found = await x11.windowsOf(display, app.pid)
          return found.length >= count && found
        })
        return Promise.all(windows.map(async (w) => ({ names: await x11.wmClass(display, w), title: await x11.title(display, w) })))
      },
      about: aboutByKeyboard,
    }
  },
  async wayland() {
    const weston = await startWeston()
    bed.own(() => weston.stop())
    return {
      screen: { wayland: weston.env },
      async windows(app, count) {
        const open = await until(`${count} windows to be named`, () => {
          const found = weston.toplevels().filter((t) => !t.closed && t.appId !== null)
          return found.length >= count && found
        })
        return open.map((t) => ({ names: [t.appId], title: t.title }))
      },
      about: null,
    }
  },
}

for (const desktop of ['x11', 'wayland']) {
  for (const bus of [false, true]) {
    test(`${desktop}, ${bus ? 'with' : 'without'} a session bus: every window is named ${id}, the About window titled in pt-BR`, async () => {
      const on = await desktops[desktop]()
      const session = bus ? await startSessionBus() : null
      if (session) bed.own(() => session.stop())
      const extraEnv = session ? { DBUS_SESSION_BUS_ADDRESS: session.address } : {}
      const server = await bed.server({ '/outra': '<!doctype html><title>outra</title><p>outra</p>' })
      const { app, page } = await bed.launch({ screen: on.screen, extraEnv })
      const main = desktop === 'x11' ? await bed.mainWindow(app) : null
      const other = await bed.openWindow(app, page, server.url('/outra'))
      assert.deepEqual(await other.evaluate('({ width: innerWidth, height: innerHeight })'), { width: 1600, height: 950 })
      let count = 2
      if (session) {
        await session.activate(app.pid, objectPath, 'about')
        count = 3
      } else if (on.about) {
        await on.about(app, main)
        count = 3
      }
      const windows = await on.windows(app, count)
      assert.equal(windows.length, count)
      for (const { names, title } of windows)
        assert.ok(names.length > 0 && names.every((n) => n === id), `the window "${title}" is named ${names}`)
      // The About window speaks pt-BR, whatever the locale.
      if (count === 3) assert.ok(windows.some((w) => w.title === aboutTitle), windows.map((w) => w.title).join(', '))
    })
  }
}

// The accent of the product's symbol, which nothing else in the About
// window has.
const accent = rgb(product.colour)

test('the About window shows the product\'s icon', async () => {
  const { app } = await bed.launch()
  const display = await bed.display()
  const main = await bed.mainWindow(app)
  await aboutByKeyboard(app, main)
  const about = await until('the About window', async () => {
    for (const window of await x11.windowsOf(display, app.pid))
      if ((await x11.title(display, window)) === aboutTitle) return window
    return null
  })
  await until('the symbol to be drawn in the About window', async () => {
    const { width, height, pixel } = await x11.image(display, about)
    let drawn = 0
    for (let y = 0; y < height; ++y) for (let x = 0; x < width; ++x) drawn += ofHue(pixel(x, y), accent)
    return drawn > 500
  })
})
