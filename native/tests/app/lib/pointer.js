// The pointer over a window: clicks and the wheel, with modifier keys held.
import { execFile } from 'node:child_process'
import { promisify } from 'node:util'

const run = promisify(execFile)

// Moves the pointer to (x, y) in `window` and presses `button` `times` times
// while `held` keys ("ctrl") are down. Buttons 4 and 5 turn the wheel up and
// down.
export async function press(display, window, { x = 400, y = 300, button = 1, times = 1, held = [] } = {}) {
  const clicks = Array(times).fill(['click', String(button)]).flat()
  const down = held.flatMap((key) => ['keydown', key])
  const up = held.flatMap((key) => ['keyup', key])
  await run('xdotool', ['mousemove', '--window', window, String(x), String(y), ...down, ...clicks, ...up],
    { env: { ...process.env, DISPLAY: display } })
}
