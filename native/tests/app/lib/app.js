// The real application, started as a user would start it, in a private
// environment and with the engine's remote inspector on a loopback port.
import { readFileSync, rmSync } from 'node:fs'
import { mkdtemp, mkdir, readdir, readlink } from 'node:fs/promises'
import net from 'node:net'
import os from 'node:os'
import path from 'node:path'
import { start } from './processes.js'
import { product } from './product.js'
import { until } from './wait.js'

export const binary = process.env.ORVANE_BIN ?? product.binary

// Temporary directories go when the test process does, after its children.
const temporary = []
process.on('exit', () => {
  for (const dir of temporary) rmSync(dir, { recursive: true, force: true })
})
export async function temporaryDir(prefix) {
  const dir = await mkdtemp(path.join(os.tmpdir(), prefix))  // created 0700
  temporary.push(dir)
  return dir
}

// A fresh home with the XDG directories the application and the engine use.
export async function makeHome() {
  const home = await temporaryDir('orvane-apptest-home-')
  const dirs = {
    HOME: home,
    XDG_DATA_HOME: path.join(home, '.local', 'share'),
    XDG_CACHE_HOME: path.join(home, '.cache'),
    XDG_CONFIG_HOME: path.join(home, '.config'),
  }
  for (const dir of Object.values(dirs)) await mkdir(dir, { recursive: true })
  return dirs
}

// Nothing of the caller's environment leaks in: no proxy, no session bus,
// no display but the one given: an X display, or a Wayland compositor's
// runtime directory and socket name (startWeston's `env`).
export async function environment({ home, display, wayland, inspectorPort }) {
  const runtime = await temporaryDir('orvane-apptest-run-')
  const env = {
    PATH: process.env.PATH ?? '/usr/bin:/bin',
    LANG: 'C.UTF-8',
    ...home,
    XDG_RUNTIME_DIR: runtime,
    // With dconf, the engine's inspector server can wait on libproxy, which
    // waits on dconf's worker, which waits on the main thread (GLib 2.84).
    GSETTINGS_BACKEND: 'memory',
  }
  if (display) {
    env.DISPLAY = display
    env.GDK_BACKEND = 'x11'
  }
  if (wayland) Object.assign(env, wayland, { GDK_BACKEND: 'wayland' })
  if (inspectorPort) env.WEBKIT_INSPECTOR_HTTP_SERVER = `127.0.0.1:${inspectorPort}`
  return env
}

async function freePort() {
  const server = net.createServer()
  await new Promise((resolve, reject) => {
    server.once('error', reject)
    server.listen(0, '127.0.0.1', resolve)
  })
  const { port } = server.address()
  await new Promise((resolve) => server.close(resolve))
  return port
}

// Whether process `pid` itself listens on 127.0.0.1:`port`, so that a port
// taken meanwhile by someone else is never mistaken for ours.
async function listensOn(pid, port) {
  // Node 18's promise-based readFile stops after a proc file's first page.
  const table = readFileSync('/proc/net/tcp', 'utf8')
  const wanted = `0100007F:${port.toString(16).toUpperCase().padStart(4, '0')}`
  const inodes = new Set()
  for (const line of table.split('\n').slice(1)) {
    const fields = line.trim().split(/\s+/)
    if (fields[1] === wanted && fields[3] === '0A') inodes.add(fields[9])
  }
  if (!inodes.size) return false
  const fdDir = `/proc/${pid}/fd`
  for (const fd of await readdir(fdDir)) {
    const link = await readlink(path.join(fdDir, fd)).catch(() => '')
    const inode = /^socket:\[(\d+)\]$/.exec(link)?.[1]
    if (inode && inodes.has(inode)) return true
  }
  return false
}

const inspectorFailed = 'Failed to start remote inspector HTTP server'

// Starts the application. `home` (from makeHome) is reused across starts to
// see what persists; `display` (or `wayland`, a compositor's `env`) may be
// omitted to start it without one; `extraEnv` is added last. With
// `inspector` the call returns once the inspector listens. `program` is
// the executable, the build's unless given.
export async function startApp({ home, display, wayland, extraEnv = {}, inspector = true, attempts = 3, program = binary } = {}) {
  home ??= await makeHome()
  for (let attempt = 1; ; ++attempt) {
    const port = inspector ? await freePort() : undefined
    const env = { ...await environment({ home, display, wayland, inspectorPort: port }), ...extraEnv }
    const app = start(program, [], { env })
    Object.assign(app, { home, inspectorPort: port, env })
    if (!inspector) return app
    const state = await until('the inspector of the application to listen', async () => {
      if (!app.running) return 'ended'
      if (app.stderr().includes(inspectorFailed)) return 'taken'
      return (await listensOn(app.pid, port)) && 'listening'
    }, { timeout: 30000 }).catch(async (error) => {
      await app.stop()
      throw error
    })
    if (state === 'listening') return app
    await app.stop()
    if (state === 'ended' || attempt >= attempts) {
      const ending = state === 'ended' ? ` ${JSON.stringify(await app.exited)}` : ''
      throw new Error(`the application did not start its inspector (${state}${ending}): ${app.stderr()}`)
    }
  }
}
