// A station that boots before its server: the application and Chromium in
// app mode side by side, each started while its last server is down, the
// server brought back DOWN seconds later; the figure is the time from the
// server's return to its screen loaded (the screen reports its load event).
//
//   node bench/cold_start.mjs [RUNS] [DOWN_SECONDS]
//
// RUNS (default 3) per candidate, alternating; DOWN_SECONDS (default 7) the
// server stays away after the start. ORVANE_BIN names the application
// (default build/orvane). Loopback only; measures, asserts nothing.
import path from 'node:path'
import { fileURLToPath } from 'node:url'
import { setTimeout as delay } from 'node:timers/promises'

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..')
const lib = (name) => import(path.join(root, 'native/tests/app/lib', name))
const { startApp, makeHome } = await lib('app.js')
const { connectPage } = await lib('inspector.js')
const { start, descendants, endAll } = await lib('processes.js')
const { startServer } = await lib('server.js')
const { startXvfb } = await lib('xvfb.js')
const { until } = await lib('wait.js')
const { requestClose, windowsOf } = await lib('x11.js')

const runs = Number(process.argv[2] ?? 3)
const downFor = Number(process.argv[3] ?? 7) * 1000

const routes = {
  '/api/papel': { headers: { 'content-type': 'application/json' }, body: '{"papel":"playout"}' },
  '/': `<!doctype html><title>Tela</title><p>tela</p>
    <script>addEventListener('load', () => fetch('/no-ar', { cache: 'no-store' }))</script>`,
}

const xvfb = await startXvfb()
const display = xvfb.display

// The application's home with `origin` saved as its last server, by its own
// start page.
async function savedHome(origin) {
  const home = await makeHome()
  const app = await startApp({ home, display })
  const page = await connectPage(app.inspectorPort, { matches: (a) => a.startsWith('orvane://') })
  await until('the start page', async () => (await page.evaluate('document.readyState')) === 'complete')
  const list = JSON.stringify([{ base: origin, papel: 'playout', apelido: 'Bancada' }])
  await page.evaluate(`localStorage.setItem('orvane-servidores', ${JSON.stringify(list)}),
    localStorage.setItem('orvane-ultimo', ${JSON.stringify(origin)})`)
  page.close()
  const helpers = descendants(app.pid)
  const window = await until('the window', async () => (await windowsOf(display, app.pid)).at(0))
  await requestClose(display, window)
  await app.exited
  await endAll(helpers)
  return home
}

const candidates = {
  async app(origin) {
    const home = await savedHome(origin)
    return startApp({ home, display })
  },
  async chromium(origin) {
    const home = await makeHome()
    const args = ['--disable-gpu', '--window-size=1600,950', `--user-data-dir=${home.HOME}/chromium`,
      '--no-first-run', '--no-default-browser-check', '--disable-background-networking',
      '--disable-component-update', '--no-pings', `--app=${origin}/`]
    if (process.getuid?.() === 0) args.push('--no-sandbox')
    return start('chromium', args, { env: { PATH: process.env.PATH, DISPLAY: display, ...home } })
  },
}

async function once(name) {
  const first = await startServer(routes)
  const port = Number(new URL(first.origin).port)
  const origin = first.origin
  const launching = candidates[name](origin)
  await first.stop()
  const proc = await launching
  await delay(downFor)
  const back = await startServer(routes, { port })
  const returned = Date.now()
  let figure
  try {
    const onAir = await until('the screen on air', () => back.requests.find((r) => r.path === '/no-ar'),
      { timeout: 120000, interval: 20 })
    figure = onAir.time - returned
  } catch {
    figure = null
  }
  const helpers = descendants(proc.pid)
  await proc.stop()
  await endAll(helpers)
  await back.stop()
  return figure
}

const results = { app: [], chromium: [] }
for (let i = 0; i < runs; ++i)
  for (const name of Object.keys(candidates)) results[name].push(await once(name))
await xvfb.stop()

const median = (values) => {
  const known = values.filter((v) => v !== null).sort((a, b) => a - b)
  return known.length ? known[Math.floor(known.length / 2)] : null
}
console.log(`server away ${downFor / 1000} s after the start; ms from its return to the screen loaded`)
for (const [name, values] of Object.entries(results))
  console.log(`${name.padEnd(9)} median ${median(values) ?? 'never'}  runs ${values.map((v) => v ?? 'never').join(' ')}`)
const [a, c] = [median(results.app), median(results.chromium)]
if (a !== null && c !== null) console.log(`app / chromium: ${(a / c).toFixed(2)}`)
