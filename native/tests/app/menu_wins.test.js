// A page that navigates itself without end does not keep the menu's own
// navigation from landing: the chooser comes back by the menu's key, by the
// menu bar and after a restart, with the saved servers as they were, and
// the reload key loads the page afresh, whatever the page starts meanwhile.
import assert from 'node:assert/strict'
import { test } from 'node:test'
import { testbed, until, x11 } from './harness.js'
import { assertNothingLost, chooser, chooserBack, hostileAndGood, homeWithHostileLast, operatorActions } from './lib/hostile_home.js'

const bed = testbed()

// Each page tells the server once per document it shows: a beacon to
// /carregada, so a reload that landed is a second beacon.
const beacon = `fetch('/carregada?' + Date.now())`
const attacks = {
  'self-navigation to a 204 every 50 ms': `setInterval(() => { location.href = '/204?' + Date.now() }, 50)`,
  'navigation to a 2 s address every 100 ms': `setInterval(() => { location.href = '/lento?' + Date.now() }, 100)`,
  'a reload every 150 ms': `setInterval(() => location.reload(), 150)`,
  'history calls every 50 ms': `history.pushState(null, '', '?passo'); setInterval(() => {
      history.back(); history.forward(); history.go(-1); history.pushState(null, '', '?' + Date.now())
    }, 50)`,
  // Another site: each navigation starts in a renderer of its own.
  'navigation to another site every 50 ms': `setInterval(() => {
      location.href = 'http://localhost:' + location.port + '/204?' + Date.now()
    }, 50)`,
}

async function attackServers(script) {
  const servers = await hostileAndGood(bed, `${beacon}; ${script}`)
  Object.assign(servers.hostile.routes, {
    '/204': { status: 204 },
    '/carregada': { status: 204 },
    '/lento': async () => {
      await new Promise((resolve) => setTimeout(resolve, 2000))
      return '<title>lento</title>'
    },
  })
  return servers
}

// Each test ends its application, so that no window of it, nor a menu left
// open, stands in the way of the next.
async function startOnHostile(t, home, hostile) {
  const before = hostile.requestsTo('/carregada').length
  const { app, page } = await bed.start({ home })
  t.after(() => app.stop())
  await until('the hostile page to show', () => hostile.requestsTo('/carregada').length > before)
  // Let the page take hold.
  await new Promise((resolve) => setTimeout(resolve, 1000))
  return { app, page, display: await bed.display(), window: await bed.mainWindow(app) }
}

for (const [attackName, script] of Object.entries(attacks)) {
  for (const [actionName, act] of Object.entries(operatorActions)) {
    test(`${attackName}: the ${actionName} brings the chooser back, nothing saved lost`, async (t) => {
      const { good, hostile } = await attackServers(script)
      const { home, saved } = await homeWithHostileLast(bed, hostile, good)
      const running = await startOnHostile(t, home, hostile)
      const asked = Date.now()
      await act(running)
      const page = await chooserBack(bed, running)
      assert.ok(Date.now() - asked < 15000, `the chooser took ${Date.now() - asked} ms`)
      // It stays: no navigation of the page's replaces it afterwards.
      await new Promise((resolve) => setTimeout(resolve, 1000))
      assert.equal(await page.evaluate('location.href'), chooser)
      await assertNothingLost(page, saved)
    })
  }
}

for (const attackName of ['self-navigation to a 204 every 50 ms', 'navigation to a 2 s address every 100 ms', 'history calls every 50 ms']) {
  test(`${attackName}: the reload key shows the page afresh`, async (t) => {
    const { good, hostile } = await attackServers(attacks[attackName])
    const { home } = await homeWithHostileLast(bed, hostile, good)
    const { display, window } = await startOnHostile(t, home, hostile)
    const shown = hostile.requestsTo('/carregada').length
    await x11.key(display, window, 'ctrl+r')
    await until('the page to show again', () => hostile.requestsTo('/carregada').length > shown, { timeout: 12000 })
  })
}

test('after a restart on a self-navigating page, the menu key still brings the chooser back', async (t) => {
  const { good, hostile } = await attackServers(attacks['self-navigation to a 204 every 50 ms'])
  const { home, saved } = await homeWithHostileLast(bed, hostile, good)
  const first = await startOnHostile(t, home, hostile)
  await bed.quit(first.app)
  const again = await startOnHostile(t, home, hostile)
  await x11.key(again.display, again.window, 'ctrl+shift+l')
  await assertNothingLost(await chooserBack(bed, again), saved)
})
