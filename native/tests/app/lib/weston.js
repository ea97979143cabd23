// A private Wayland compositor for one test file: weston's headless backend,
// whose protocol log tells what the windows asked of it (their application
// ids, their window geometry and their smallest size), in logical pixels.
import { existsSync, readFileSync } from 'node:fs'
import path from 'node:path'
import { temporaryDir } from './app.js'
import { start } from './processes.js'
import { until } from './wait.js'

export async function startWeston({ scale = 1, width = 3840, height = 2400 } = {}) {
  const runtime = await temporaryDir('orvane-apptest-weston-')
  const socket = path.join(runtime, 'wayland-orvane')
  const log = path.join(runtime, 'weston.log')
  const server = start('weston', [
    '--backend=headless-backend.so', `--socket=wayland-orvane`, '--no-config', '--idle-time=0',
    `--width=${width}`, `--height=${height}`, `--scale=${scale}`,
    '--logger-scopes=log,proto', `--log=${log}`,
  ], { env: { PATH: process.env.PATH, XDG_RUNTIME_DIR: runtime } })
  try {
    await until('weston to listen on its socket', () => {
      if (!server.running) throw new Error(`weston ended: ${server.stderr()}`)
      return existsSync(socket) && /Output 'headless' enabled/.test(readFileSync(log, 'utf8'))
    })
  } catch (error) {
    await server.stop()
    throw error
  }
  return {
    // The engine's sandbox lets its processes reach the compositor's socket
    // only in the runtime directory, by name, as a desktop session has it.
    env: { XDG_RUNTIME_DIR: runtime, WAYLAND_DISPLAY: path.basename(socket) },
    pid: server.pid,
    toplevels: () => toplevels(readFileSync(log, 'utf8')),
    stop: () => server.stop(),
  }
}

// The xdg toplevels that clients made, in order: what each asked last.
function toplevels(text) {
  const made = []
  const byToplevel = new Map()  // "client toplevel@id" -> record
  const bySurface = new Map()  // "client xdg_surface@id" -> record
  const request = /\[proto\] client (\S+) rq (\w+)@(\d+)\.(\w+)\((.*)\)$/
  for (const line of text.split('\n')) {
    const m = request.exec(line)
    if (!m) continue
    const [, client, type, id, name, args] = m
    const numbers = () => args.split(',').map((a) => Number(a.trim()))
    if (type === 'xdg_surface' && name === 'get_toplevel') {
      const record = { appId: null, title: null, geometry: null, minimum: null, closed: false }
      made.push(record)
      bySurface.set(`${client} ${id}`, record)
      byToplevel.set(`${client} ${/xdg_toplevel@(\d+)/.exec(args)[1]}`, record)
    } else if (type === 'xdg_toplevel') {
      const record = byToplevel.get(`${client} ${id}`)
      if (!record) continue
      if (name === 'set_app_id') record.appId = JSON.parse(args)
      else if (name === 'set_title') record.title = JSON.parse(args)
      else if (name === 'set_min_size') {
        const [w, h] = numbers()
        record.minimum = { width: w, height: h }
      } else if (name === 'destroy') {
        record.closed = true
        byToplevel.delete(`${client} ${id}`)
      }
    } else if (type === 'xdg_surface' && name === 'set_window_geometry') {
      const record = bySurface.get(`${client} ${id}`)
      const [x, y, w, h] = numbers()
      if (record) record.geometry = { x, y, width: w, height: h }
    } else if (type === 'xdg_surface' && name === 'destroy') {
      bySurface.delete(`${client} ${id}`)
    }
  }
  return made
}
