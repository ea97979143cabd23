// The menu bar, walked with the keyboard as its user would.
import { until } from './wait.js'
import { geometry, key, press, windowsOf } from './x11.js'

// Walks the menu bar of `window` of `app` on `display` as F10 opens it on
// "Arquivo": `steps` titles to the right (to the left when negative), then
// `keys` within that submenu, where its first entry is already highlighted.
// Each move waits for its submenu to show, and the pointer stays out of the
// way of the submenus.
export async function throughMenu(display, app, window, steps, keys) {
  const known = await windowsOf(display, app.pid)
  const others = async () => (await windowsOf(display, app.pid)).filter((id) => !known.includes(id))
  await key(display, window, 'F10', { at: [1200, 800] })
  let [popup] = await until('the first submenu to show', async () => {
    const found = await others()
    return found.length === 1 && found
  })
  let left = (await geometry(display, popup)).x
  for (let i = 0; i < Math.abs(steps); ++i) {
    await press(display, steps > 0 ? 'Right' : 'Left')
    left = await until('the next submenu to show', async () => {
      ;[popup] = await others()
      const now = popup && (await geometry(display, popup)).x
      return now !== undefined && now !== left && now
    })
  }
  await press(display, keys)
}
