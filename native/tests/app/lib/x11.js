// The application's windows as the X server sees them.
import { execFile } from 'node:child_process'
import path from 'node:path'
import { fileURLToPath } from 'node:url'
import { promisify } from 'node:util'
import { eachLine, start } from './processes.js'
import { until } from './wait.js'

const run = promisify(execFile)
const here = path.dirname(fileURLToPath(import.meta.url))
const closeTool = process.env.ORVANE_CLOSE_WINDOW ?? path.resolve(here, '../../../../build/tests/app/close_window')
const imageTool = process.env.ORVANE_WINDOW_IMAGE ?? path.resolve(here, '../../../../build/tests/app/window_image')

async function x(display, command, args) {
  const { stdout } = await run(command, args, { env: { ...process.env, DISPLAY: display } })
  return stdout
}

// The mapped top-level windows of process `pid` (GDK also keeps an unmapped
// leader window, which is left out).
export async function windowsOf(display, pid) {
  const found = await x(display, 'xdotool', ['search', '--pid', String(pid)]).catch(() => '')
  const windows = []
  for (const id of found.split('\n').filter(Boolean)) {
    const g = await geometry(display, id).catch(() => null)
    if (g?.mapped) windows.push(id)
  }
  return windows
}

export async function geometry(display, id) {
  const text = await x(display, 'xwininfo', ['-id', id])
  const number = (name) => Number(new RegExp(`${name}:\\s+(-?\\d+)`).exec(text)[1])
  return {
    x: number('Absolute upper-left X'),
    y: number('Absolute upper-left Y'),
    width: number('Width'),
    height: number('Height'),
    mapped: /Map State: IsViewable/.test(text),
  }
}

export async function title(display, id) {
  return (await x(display, 'xdotool', ['getwindowname', id])).replace(/\n$/, '')
}

// The two names of WM_CLASS, instance and class, that desktops match to a
// desktop entry.
export async function wmClass(display, id) {
  const text = await x(display, 'xprop', ['-id', id, 'WM_CLASS'])
  return [...text.matchAll(/"([^"]*)"/g)].map((m) => m[1])
}

// Every title the window takes from now on, its present one first: `seen()`
// lists them, `stop()` ends the watch. Resolves once the present title is in.
export async function watchTitle(display, id) {
  const spy = start('stdbuf', ['-oL', 'xprop', '-spy', '-id', id, '_NET_WM_NAME'], {
    env: { ...process.env, DISPLAY: display }, stdio: ['ignore', 'pipe', 'pipe'],
  })
  const seen = []
  eachLine(spy.child.stdout, (line) => {
    const m = /= (".*")$/.exec(line)
    seen.push(m ? JSON.parse(m[1]) : line)
  })
  await until('the present title to be watched', () => seen.length > 0 || !spy.running)
  return { seen: () => [...seen], stop: () => spy.stop() }
}

// The minimum size the window asks of a window manager, or null.
export async function minimumSize(display, id) {
  const text = await x(display, 'xprop', ['-id', id, 'WM_NORMAL_HINTS'])
  const m = /minimum size: (\d+) by (\d+)/.exec(text)
  return m && { width: Number(m[1]), height: Number(m[2]) }
}

export async function resize(display, id, width, height) {
  await x(display, 'xdotool', ['windowsize', id, String(width), String(height)])
}

// Types `keys` ("ctrl+shift+l") into the window: with no window manager the
// keyboard follows the pointer, so the pointer goes into the window first,
// to `at` within it.
export async function key(display, id, keys, { at = [100, 100] } = {}) {
  await x(display, 'xdotool', ['mousemove', '--window', id, ...at.map(String), 'key', '--clearmodifiers', keys])
}

// Sends `keys` to whatever has the keyboard, leaving the pointer where it is
// (over an open menu it would pick an entry).
export async function press(display, keys) {
  await x(display, 'xdotool', ['key', '--clearmodifiers', ...keys.split(' ')])
}

// Moves the pointer to (`left`, `top`) of the window and leaves it there.
export async function pointerTo(display, id, left, top) {
  await x(display, 'xdotool', ['mousemove', '--window', id, String(left), String(top)])
}

// Types `text` into whatever has the keyboard focus, key by key.
export async function type(display, text) {
  await x(display, 'xdotool', ['type', '--delay', '30', '--clearmodifiers', text])
}

// A real click with pointer `button` at (`left`, `top`) of the window, with
// the modifier keys in `hold` ("ctrl", "shift"...) held down. The window is
// raised and given the focus first, as a window manager does on a click:
// without one, windows that open later cover it and keep the keyboard.
export async function click(display, id, left, top, { button = 1, hold = [] } = {}) {
  await x(display, 'xdotool', [
    'windowraise', id, 'windowfocus', id, 'mousemove', '--window', id, String(Math.round(left)), String(Math.round(top)),
    ...hold.flatMap((k) => ['keydown', k]),
    'click', String(button),
    ...hold.flatMap((k) => ['keyup', k]),
  ])
}

// The sizes of the icons the window carries in _NET_WM_ICON, as "W×H".
export async function iconSizes(display, id) {
  const text = await x(display, 'xprop', ['-id', id, '_NET_WM_ICON'])
  return [...text.matchAll(/Icon \((\d+) x (\d+)\)/g)].map((m) => `${m[1]}×${m[2]}`)
}

// What the window shows: its size, and the [r, g, b] of each pixel, or the
// same as one number, 0xrrggbb.
export async function image(display, id) {
  const { stdout } = await run(imageTool, [id], { env: { ...process.env, DISPLAY: display }, encoding: 'buffer', maxBuffer: 1 << 28 })
  const [, width, height] = /^P6\n(\d+) (\d+)\n255\n/.exec(stdout.subarray(0, 32).toString('latin1')).map(Number)
  const start = stdout.length - width * height * 3
  const at = (x, y) => start + (y * width + x) * 3
  return {
    width,
    height,
    pixel: (x, y) => [...stdout.subarray(at(x, y), at(x, y) + 3)],
    rgb: (x, y) => (stdout[at(x, y)] << 16) | (stdout[at(x, y) + 1] << 8) | stdout[at(x, y) + 2],
  }
}

// Asks the window to close, as a window manager's close button does.
export async function requestClose(display, id) {
  await x(display, closeTool, [id])
}

// The colours ("rrggbb") the window shows at `points`, [x, y] each.
export async function pixels(display, id, points) {
  const shown = await image(display, id)
  return points.map(([px, py]) => shown.pixel(px, py).map((c) => c.toString(16).padStart(2, '0')).join(''))
}
