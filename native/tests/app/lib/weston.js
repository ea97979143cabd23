// A private Wayland compositor for one test file: weston's headless backend,
// whose protocol log tells what the windows asked of it (their application
// ids, their window geometry and their smallest size, in logical pixels, and
// whether they asked for full screen).
// With `screenshots` it also draws its output, which can then be read.
import { execFile } from 'node:child_process'
import { existsSync, readFileSync } from 'node:fs'
import { readFile, readdir, rm } from 'node:fs/promises'
import path from 'node:path'
import { promisify } from 'node:util'
import { temporaryDir } from './app.js'
import { decodePng } from './png.js'
import { start } from './processes.js'
import { until } from './wait.js'

const run = promisify(execFile)

export async function startWeston({ scale = 1, width = 3840, height = 2400, screenshots = false } = {}) {
  const runtime = await temporaryDir('orvane-apptest-weston-')
  const socket = path.join(runtime, 'wayland-orvane')
  const log = path.join(runtime, 'weston.log')
  const server = start('weston', [
    '--backend=headless-backend.so', `--socket=wayland-orvane`, '--no-config', '--idle-time=0',
    `--width=${width}`, `--height=${height}`, `--scale=${scale}`,
    '--logger-scopes=log,proto', `--log=${log}`,
    // The headless output draws nothing unless given a renderer, and hands
    // its pixels to the screenshot tool only with the debugging protocols.
    ...(screenshots ? ['--use-pixman', '--debug'] : []),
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
  // The engine's sandbox lets its processes reach the compositor's socket
  // only in the runtime directory, by name, as a desktop session has it.
  const env = { XDG_RUNTIME_DIR: runtime, WAYLAND_DISPLAY: path.basename(socket) }
  return {
    env,
    pid: server.pid,
    toplevels: () => toplevels(readFileSync(log, 'utf8')),
    // The whole output as it is now, in device pixels: its size and the
    // [r, g, b] of each pixel.
    async screenshot() {
      const dir = await temporaryDir('orvane-apptest-shot-')
      await run('weston-screenshooter', [], { cwd: dir, env: { ...env, PATH: process.env.PATH } })
      const [name] = (await readdir(dir)).filter((n) => n.endsWith('.png'))
      if (!name) throw new Error('the screenshot tool wrote no image')
      const image = decodePng(await readFile(path.join(dir, name)))
      await rm(dir, { recursive: true, force: true })
      return image
    },
    stop: () => server.stop(),
  }
}

// The xdg toplevels that clients made, in order: what each asked last.
function toplevels(text) {
  const made = []
  const byToplevel = new Map()  // "client toplevel@id" -> record
  const bySurface = new Map()  // "client xdg_surface@id" -> record
  // weston 14 writes the client's process after its address.
  const request = /\[proto\] client (\S+)(?: \(PID \d+\))? rq (\w+)@(\d+)\.(\w+)\((.*)\)$/
  for (const line of text.split('\n')) {
    const m = request.exec(line)
    if (!m) continue
    const [, client, type, id, name, args] = m
    const numbers = () => args.split(',').map((a) => Number(a.trim()))
    if (type === 'xdg_surface' && name === 'get_toplevel') {
      const record = { appId: null, title: null, geometry: null, minimum: null, fullscreen: false, closed: false }
      made.push(record)
      bySurface.set(`${client} ${id}`, record)
      byToplevel.set(`${client} ${/xdg_toplevel@(\d+)/.exec(args)[1]}`, record)
    } else if (type === 'xdg_toplevel') {
      const record = byToplevel.get(`${client} ${id}`)
      if (!record) continue
      if (name === 'set_app_id') record.appId = JSON.parse(args)
      else if (name === 'set_title') record.title = JSON.parse(args)
      else if (name === 'set_fullscreen' || name === 'unset_fullscreen') record.fullscreen = name === 'set_fullscreen'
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
