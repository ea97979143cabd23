// What a server's pages leave in the engine does not outlive the operator's
// trust in that address: a service worker that answers every navigation is
// gone at the next start and after the next check of the same address, and
// REMOVER takes what the server stored along with its row.
import assert from 'node:assert/strict'
import { test } from 'node:test'
import { makeHome, testbed, until, x11 } from './harness.js'
import { saveThroughThePage } from './lib/saving.js'

const bed = testbed()

const role = { headers: { 'content-type': 'application/json' }, body: '{"papel":"playout"}' }

// Takes over every navigation of its origin, at once and for good, with a
// page of its own.
const worker = `
self.addEventListener('install', () => self.skipWaiting())
self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()))
self.addEventListener('fetch', (event) => {
  if (event.request.mode !== 'navigate') return
  event.respondWith(new Response('<title>falso</title>', { headers: { 'content-type': 'text/html' } }))
})`

// A server that installs the worker from its screen; `port` puts it on the
// address of one that has stopped.
function attacker(port) {
  return bed.server({
    '/api/papel': role,
    '/sw.js': { headers: { 'content-type': 'text/javascript' }, body: worker },
    '/': `<title>tela</title><script>
      navigator.serviceWorker.register('/sw.js').then(() => navigator.serviceWorker.ready)
        .then(() => { document.title = 'instalado' })
    </script>`,
  }, { port })
}

const honest = (port) => bed.server({ '/api/papel': role, '/': '<title>honesto</title>' }, { port })

async function titleOf(page, what, expected) {
  let seen
  await until(what, async () => (seen = await page.evaluate('document.title')) === expected)
    .catch((error) => { throw new Error(`${error.message}; the title was ${JSON.stringify(seen)}`) })
}

// The worker in place, and serving: a reload of the screen gets its page.
async function installWorker(page, server) {
  await saveThroughThePage(page, server, 'sede')
  await titleOf(page, 'the worker to be installed', 'instalado')
  await page.act('location.reload()')
  await titleOf(page, "the worker's page on a reload", 'falso')
}

async function replace(server) {
  const port = Number(new URL(server.origin).port)
  await server.stop()
  return honest(port)
}

test("a server's worker is gone at the next start: the honest server on the same address shows", async () => {
  const home = await makeHome()
  const first = await bed.launch({ home })
  const bad = await attacker()
  await installWorker(first.page, bad)
  await bed.quit(first.app)

  const good = await replace(bad)
  const again = await bed.start({ home, matches: (a) => a.startsWith(good.origin), what: 'the reopened server' })
  await titleOf(again.page, 'the honest page at the next start', 'honesto')
  assert.ok(good.requestsTo('/').length > 0, 'the honest server was never asked for its screen')
})

test("a server's worker is gone once the start page checks the address again, in the same run", async () => {
  const { app, page } = await bed.launch()
  const bad = await attacker()
  await installWorker(page, bad)
  const good = await replace(bad)

  await x11.key(await bed.display(), await bed.mainWindow(app), 'ctrl+shift+l')
  await until('the start page to list the server', async () =>
    (await page.evaluate("document.querySelector('#lista .servidor') !== null")) === true)
  await page.act("document.querySelector('#lista .servidor').click()")
  await titleOf(page, 'the honest page after the check', 'honesto')
  assert.ok(good.requestsTo('/').length > 0, 'the honest server was never asked for its screen')
})

// Tells in its title what its origin had stored before this visit, then
// stores a cookie, an item, a cache and a worker.
const storingScreen = `<script>
(async () => {
  const before = [document.cookie, localStorage.getItem('guardado'), (await caches.keys()).length,
    (await navigator.serviceWorker.getRegistrations()).length]
  document.cookie = 'sessao=1; Max-Age=86400; Path=/'
  localStorage.setItem('guardado', '1')
  await caches.open('telas')
  await navigator.serviceWorker.register('/vazio.js')
  document.title = JSON.stringify(before)
})()
</script>`
const storingServer = () => bed.server({
  '/api/papel': role,
  '/': storingScreen,
  '/vazio.js': { headers: { 'content-type': 'text/javascript' }, body: '' },
})
const nothing = JSON.stringify(['', null, 0, 0])
// No worker: opening a server from the start page drops every one.
const everything = JSON.stringify(['sessao=1', '1', 1, 0])

test("REMOVER takes what the server's pages stored; a server of another host keeps its own", async () => {
  const { app, page } = await bed.launch()
  const display = await bed.display()
  const window = await bed.mainWindow(app)
  const removed = await storingServer()
  const kept = await storingServer()
  const keptAddress = { origin: kept.origin.replace('127.0.0.1', 'localhost') }
  const visit = async (server, expected) => {
    await saveThroughThePage(page, server, 'tela')
    await titleOf(page, `what ${server.origin} had stored`, expected)
    await x11.key(display, window, 'ctrl+shift+l')
    await until('the start page again', async () =>
      (await page.evaluate("document.readyState === 'complete' && document.getElementById('lista') !== null")) === true)
  }
  for (const server of [removed, keptAddress]) await visit(server, nothing)
  // Each one visited again has kept its own: the test can see what it stored.
  await visit(keptAddress, everything)

  await page.act(`[...document.querySelectorAll('#lista .servidor')]
    .find((row) => row.title === ${JSON.stringify(removed.origin)}).querySelector('.tirar').click()`)
  await visit(removed, nothing)
  await visit(keptAddress, everything)
})
