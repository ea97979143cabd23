// The soak: the application and Chromium side by side, each on an X display
// of its own, on one busy stand-in screen (bench/soak_screen.mjs) for a set
// time, sampled every few seconds, through scripted outages and renderer
// kills. Writes the samples, a text summary with growth per hour, and a plot.
//
//   node bench/soak.mjs [MINUTES] [OUT_PREFIX]
//
// SOAK_MINUTES (default 4) and SOAK_INTERVAL (seconds, default 10; 30 from an
// hour on) set the run; SOAK_CANDIDATES (default "app,chromium"; "floor" is
// the bare GTK 4 + WebKitGTK window, "floor-frames-taken" and
// "floor-frames-ignored" the same with its frames kept off the screen, see
// bench/floor.c) who runs; SOAK_EVENTS=0 leaves the
// screen alone. ORVANE_BIN and FLOOR_BIN name the binaries (default
// build-bench/). Measures, asserts nothing.
import { execFile } from 'node:child_process'
import { readFileSync } from 'node:fs'
import { mkdtemp, mkdir, rm, writeFile } from 'node:fs/promises'
import os from 'node:os'
import path from 'node:path'
import { fileURLToPath } from 'node:url'
import { promisify } from 'node:util'
import { follower, kinds } from './soak_sample.mjs'
import { startScreenServer } from './soak_screen.mjs'

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..')
const lib = (name) => import(path.join(root, 'native/tests/app/lib', name))
const { start, descendants } = await lib('processes.js')
const { startXvfb } = await lib('xvfb.js')
const { until } = await lib('wait.js')
const run = promisify(execFile)

const minutes = Number(process.argv[2] ?? process.env.SOAK_MINUTES ?? 4)
const seconds = minutes * 60
const interval = Number(process.env.SOAK_INTERVAL ?? (minutes >= 60 ? 30 : 10))
const candidates = (process.env.SOAK_CANDIDATES ?? 'app,chromium').split(',')
const withEvents = process.env.SOAK_EVENTS !== '0'
const stamp = new Date().toISOString().replace(/[-:]/g, '').replace('T', '-').slice(0, 15)
const prefix = process.argv[3] ?? path.join(root, 'bench/results', `soak-${stamp}`)
const binaries = {
  app: process.env.ORVANE_BIN ?? path.join(root, 'build-bench/orvane'),
  floor: process.env.FLOOR_BIN ?? path.join(root, 'build-bench/floor'),
}

// The outages and kills of the run, at fractions of its length, so a short
// run goes through all of them and a long one spaces them out. The first
// third is quiet: both on the busy screen, nothing else.
const events = withEvents ? [
  { at: 0.35, what: 'away', for: Math.min(5, seconds * 0.02) },
  { at: 0.43, what: 'unavailable', for: Math.min(60, seconds * 0.06) },
  { at: 0.53, what: 'kill' },
  { at: 0.61, what: 'away', for: Math.min(30, seconds * 0.05) },
  { at: 0.71, what: 'unavailable', for: Math.min(60, seconds * 0.06) },
  { at: 0.80, what: 'kill' },
  { at: 0.87, what: 'away', for: Math.min(180, seconds * 0.06) },
] : []
const quietUntil = withEvents ? events[0].at * seconds : seconds

const work = await mkdtemp(path.join(os.tmpdir(), 'orvane-soak-'))
const server = await startScreenServer()
const started = []
const own = (proc) => {
  started.push(proc)
  return proc
}

function environment(display, home) {
  return {
    PATH: process.env.PATH ?? '/usr/bin:/bin',
    LANG: 'C.UTF-8',
    HOME: home,
    DISPLAY: display,
    GDK_BACKEND: 'x11',
    XDG_RUNTIME_DIR: home,
  }
}

// The floors have the app's user agent.
const isFloor = (name) => name.startsWith('floor')
const browserOf = (name) => (isFloor(name) ? 'app' : name)

const xdotool = (env, ...args) => run('xdotool', args, { env, timeout: 30000 })

// Each candidate on its display, showing the busy screen.
async function launch(name) {
  const xvfb = own(await startXvfb({ width: 1920, height: 1080 }))
  const home = path.join(work, name)
  await mkdir(home, { recursive: true })
  const env = environment(xvfb.display, home)
  let proc
  if (name === 'chromium') {
    const args = ['--disable-gpu', '--window-size=1600,950', `--user-data-dir=${home}/profile`,
      '--no-first-run', '--no-default-browser-check', '--disable-background-networking',
      '--disable-component-update', '--no-pings', '--proxy-server=127.0.0.1:9',
      // The screen's report window opens without a gesture, as the app lets it.
      '--disable-popup-blocking', `--app=${server.origin}/`]
    if (process.getuid?.() === 0) args.push('--no-sandbox')
    proc = own(start('chromium', args, { env }))
  } else if (isFloor(name)) {
    const mode = name === 'floor' ? 'software' : name.slice('floor-'.length)
    proc = own(start(binaries.floor, [mode, path.join(root, 'inicio'), `${server.origin}/`], { env }))
  } else {
    // The operator's way: the server's address typed into the start page,
    // which saves it and opens it.
    proc = own(start(binaries.app, [], { env }))
    await xdotool(env, 'search', '--sync', '--onlyvisible', '--name', '^Orvane Playout$')
    await new Promise((resolve) => setTimeout(resolve, 1000))
    await xdotool(env, 'key', 'Tab', 'Tab', 'type', server.origin.replace('http://', ''))
    await xdotool(env, 'key', 'Return')
  }
  await until(`${name} to show the screen`, () => server.lastSeen(browserOf(name), '/api/estado'),
    { timeout: 60000, interval: 200 })
  return { name, proc, env, sample: follower(proc.pid) }
}

// Every web process of a candidate, killed as a crash would end it.
function kill(candidate) {
  for (const { pid } of descendants(candidate.proc.pid)) {
    let command = ''
    try {
      command = readFileSync(`/proc/${pid}/cmdline`, 'utf8')
    } catch {}
    if (command.split('\0')[0].endsWith('/WebKitWebProcess') || command.includes('--type=renderer')) {
      try {
        process.kill(pid, 'SIGKILL')
      } catch {}
    }
  }
}

const running = []
for (const name of candidates) running.push(await launch(name))
const begin = Date.now()
const rows = []
const log = []
const note = (text) => {
  const line = `${((Date.now() - begin) / 1000).toFixed(1).padStart(7)} s  ${text}`
  log.push(line)
  console.log(line)
}

// When each browser asked for the API again after the server came back. One
// that is not back in 30 s is reloaded by hand (F5), as the operator would,
// so that both go on showing the busy screen. The floor has the app's user
// agent: run it apart from the app where these times matter.
async function comeBack(since, what) {
  const backWithin = async (browser, timeout) => {
    try {
      await until('', () => server.lastSeen(browser, '/api/estado') > since, { timeout, interval: 100 })
      return true
    } catch {
      return false
    }
  }
  const back = await Promise.all(running.map(async (c) => {
    const browser = browserOf(c.name)
    const took = () => `${((server.lastSeen(browser, '/api/estado') - since) / 1000).toFixed(1)} s`
    if (await backWithin(browser, 30000)) return `${c.name} ${took()}`
    // No window manager gives the window the keyboard: it is handed over.
    await xdotool(c.env, 'search', '--onlyvisible', '--pid', String(c.proc.pid), '.', 'windowfocus', 'key', 'F5')
      .catch(() => {})
    if (await backWithin(browser, 30000)) return `${c.name} not back in 30 s, back ${took()} after, by hand`
    return `${c.name} not back in 30 s, nor 30 s after F5`
  }))
  note(`back after ${what} (at ${((since - begin) / 1000).toFixed(1)} s): ${back.join(', ')}`)
}

const pending = events.map(async (event) => {
  await new Promise((resolve) => setTimeout(resolve, event.at * seconds * 1000))
  if (event.what === 'kill') {
    note('renderers killed')
    for (const c of running) kill(c)
    // What was in flight from the killed page still arrives.
    return comeBack(Date.now() + 1000, 'the kill')
  }
  note(`server ${event.what} for ${event.for.toFixed(0)} s`)
  await server.setMode(event.what)
  await new Promise((resolve) => setTimeout(resolve, event.for * 1000))
  await server.setMode('up')
  note('server up')
  return comeBack(Date.now(), `${event.what} ${event.for.toFixed(0)} s`)
})

for (const c of running) c.sample()
let last = 0
while (Date.now() - begin < seconds * 1000) {
  await new Promise((resolve) => setTimeout(resolve, interval * 1000))
  const t = (Date.now() - begin) / 1000
  for (const c of running) {
    const row = c.sample()
    if (!row) continue
    // Ticks are hundredths of a second: per second of the interval, % of a core.
    for (const kind of kinds) row[`cpu_${kind}`] /= t - last
    row.cpu = kinds.reduce((sum, kind) => sum + row[`cpu_${kind}`], 0)
    rows.push({ t, name: c.name, ...row })
  }
  last = t
}
await Promise.allSettled(pending)
for (const p of started) await p.stop()
await server.stop()
await rm(work, { recursive: true, force: true })

const mean = (values) => values.reduce((a, b) => a + b, 0) / Math.max(1, values.length)
// Least squares, per hour.
function slopePerHour(points) {
  const mt = mean(points.map(([t]) => t))
  const mv = mean(points.map(([, v]) => v))
  const num = points.reduce((sum, [t, v]) => sum + (t - mt) * (v - mv), 0)
  const den = points.reduce((sum, [t]) => sum + (t - mt) ** 2, 0)
  return den ? (num / den) * 3600 : 0
}
const fixed = (value, digits = 1) => value.toFixed(digits)

const lines = []
const put = (text = '') => lines.push(text)
put(`Orvane Playout soak, ${new Date().toString()}`)
put(`commit ${(await run('git', ['-C', root, 'describe', '--always', '--dirty'])).stdout.trim()}`)
put(`machine: ${os.cpus().length} CPUs, load average at the end ${os.loadavg().map((l) => l.toFixed(1)).join(' ')}`)
put(`${minutes} min, a sample every ${interval} s; candidates side by side, each on an X display of its own`)
put()
put('per candidate, over the whole run (processor: % of one core, mean of the samples)')
put('candidate  cpu   ui    web   net   gpu   other | PSS first  last  growth/h | fds first last /h | threads first last /h | processes')
const summary = {}
const table = (name, mine) => {
  const at = (key) => mine.map((r) => [r.t, r[key]])
  put([name.padEnd(9), ...['cpu', ...kinds.map((k) => `cpu_${k}`)].map((k) => fixed(mean(mine.map((r) => r[k]))).padStart(5)),
    '|', fixed(mine[0].pss_mb).padStart(9), fixed(mine.at(-1).pss_mb).padStart(6), `${fixed(slopePerHour(at('pss_mb')))} MB`.padStart(10),
    '|', String(mine[0].fds).padStart(9), String(mine.at(-1).fds).padStart(4), fixed(slopePerHour(at('fds'))).padStart(4),
    '|', String(mine[0].threads).padStart(13), String(mine.at(-1).threads).padStart(4), fixed(slopePerHour(at('threads'))).padStart(4),
    '|', `${mine[0].processes}→${mine.at(-1).processes}`].join(' '))
}
for (const c of running) {
  const mine = rows.filter((r) => r.name === c.name)
  if (!mine.length) continue
  const s = {
    cpu: mean(mine.map((r) => r.cpu)),
    pss: mean(mine.slice(-Math.max(1, Math.floor(mine.length / 10))).map((r) => r.pss_mb)),
  }
  const quiet = mine.filter((r) => r.t <= quietUntil)
  s.quiet = quiet.length ? mean(quiet.map((r) => r.cpu)) : NaN
  summary[c.name] = s
  table(c.name, mine)
}
put()
put(`the quiet part, before the first event (${fixed(quietUntil, 0)} s): processor per kind`)
for (const c of running) {
  const quiet = rows.filter((r) => r.name === c.name && r.t <= quietUntil)
  if (quiet.length >= 2) table(c.name, quiet)
}
if (summary.app && summary.chromium) {
  put()
  put(`app / chromium: processor ${fixed(summary.app.cpu / summary.chromium.cpu, 2)} × over the run, ` +
    `${fixed(summary.app.quiet / summary.chromium.quiet, 2)} × in the quiet part; ` +
    `PSS (last tenth of the run) ${fixed(summary.app.pss / summary.chromium.pss, 2)} ×`)
}
if (summary.app && summary.floor)
  put(`app / floor: processor ${fixed(summary.app.cpu / summary.floor.cpu, 2)} × over the run, ` +
    `${fixed(summary.app.quiet / summary.floor.quiet, 2)} × in the quiet part; PSS ${fixed(summary.app.pss / summary.floor.pss, 2)} ×`)
put()
put('events')
lines.push(...log)
put()
put('samples: t name cpu ' + kinds.map((k) => `cpu_${k}`).join(' ') + ' pss_mb fds threads processes')
for (const r of rows)
  put([fixed(r.t), r.name, fixed(r.cpu), ...kinds.map((k) => fixed(r[`cpu_${k}`])), fixed(r.pss_mb), r.fds, r.threads, r.processes].join(' '))

await mkdir(path.dirname(prefix), { recursive: true })
await writeFile(`${prefix}.txt`, lines.join('\n') + '\n')
for (const c of running)
  await writeFile(`${prefix}.${c.name}.dat`, rows.filter((r) => r.name === c.name)
    .map((r) => [fixed(r.t), fixed(r.cpu), fixed(r.cpu_ui), fixed(r.cpu_web), fixed(r.pss_mb), r.fds, r.threads].join(' ')).join('\n') + '\n')
// Names relative to the results, so the plot can be drawn again there.
const base = path.basename(prefix)
const plots = (column) => running.map((c) =>
  `'${base}.${c.name}.dat' using ($1/60):${column} with lines title '${c.name}'`).join(', ')
await writeFile(`${prefix}.gp`, [
  `set terminal svg size 1000,900 dynamic background '#ffffff'`,
  `set output '${base}.svg'`,
  'set multiplot layout 3,1 title "busy screen soak"',
  'set xlabel "minutes"', 'set grid', 'set key outside right',
  // The events, as grey lines.
  ...events.map((e) => `set arrow from ${fixed(e.at * seconds / 60, 2)}, graph 0 to ${fixed(e.at * seconds / 60, 2)}, graph 1 nohead lc rgb '#bbbbbb'`),
  'set ylabel "total PSS (MB)"', `plot ${plots(5)}`,
  'set ylabel "processor (% of one core)"', `plot ${plots(2)}`,
  'set ylabel "UI process (% of one core)"', `plot ${plots(3)}`,
  'unset multiplot',
].join('\n') + '\n')
try {
  await run('gnuplot', [`${base}.gp`], { cwd: path.dirname(prefix) })
} catch (error) {
  console.error(`gnuplot: ${error.message}`)
}
console.log(lines.slice(0, lines.indexOf('events') + 1 + log.length).join('\n'))
console.log(`written to ${prefix}.txt and ${prefix}.svg`)
process.exit(0)
