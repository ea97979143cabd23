// The application's windows as the X server sees them.
import { execFile } from 'node:child_process'
import path from 'node:path'
import { fileURLToPath } from 'node:url'
import { promisify } from 'node:util'

const run = promisify(execFile)
const here = path.dirname(fileURLToPath(import.meta.url))
const closeTool = process.env.ORVANE_CLOSE_WINDOW ?? path.resolve(here, '../../../../build/tests/app/close_window')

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
// keyboard follows the pointer, so the pointer goes into the window first.
export async function key(display, id, keys) {
  await x(display, 'xdotool', ['mousemove', '--window', id, '100', '100', 'key', '--clearmodifiers', keys])
}

// Asks the window to close, as a window manager's close button does.
export async function requestClose(display, id) {
  await x(display, closeTool, [id])
}
