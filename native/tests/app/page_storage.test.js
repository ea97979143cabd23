// What a server's page stores is bounded: a page that stores without end on
// a small disk has its storage removed before the disk fills, and a server
// the operator saves afterwards is still there after a restart.
import assert from 'node:assert/strict'
import { readdir, stat } from 'node:fs/promises'
import path from 'node:path'
import { test } from 'node:test'
import { startPage, testbed, until, x11 } from './harness.js'
import { broadcastServer, saveThroughThePage } from './lib/saving.js'
import { canMountSmallDisk, freeBytes, smallHome } from './lib/small_disk.js'
import { product } from './lib/product.js'

const bed = testbed()
const mib = 1024 * 1024
const chooser = `${startPage}?escolher=1`
const quoted = JSON.stringify

// Stores 4 MiB blobs in IndexedDB one after another, for ever, telling the
// server how many went in, and opens its store again whenever it is taken
// away.
const flood = `
  let n = 0
  // Each of its own, so that nothing can be shared between two.
  const block = () => new Blob(Array.from({ length: 64 }, () => crypto.getRandomValues(new Uint8Array(65536))))
  const start = () => {
    const open = indexedDB.open('enche', 1)
    open.onupgradeneeded = () => open.result.createObjectStore('blocos')
    open.onerror = () => setTimeout(start, 100)
    open.onsuccess = () => {
      const db = open.result
      db.onclose = () => setTimeout(start, 100)
      const next = () => {
        let put
        try {
          put = db.transaction('blocos', 'readwrite')
          put.objectStore('blocos').put(block(), n)
        } catch {
          return setTimeout(start, 100)
        }
        put.oncomplete = () => { fetch('/gravado?n=' + ++n); next() }
        put.onerror = put.onabort = () => setTimeout(next, 100)
      }
      next()
    }
  }
  start()`

// Puts 4 MiB answers in the Cache API one after another, for ever, telling
// the server how many went in; a put refused or removed is tried again.
const cacheFlood = `
  let n = 0
  const block = () => new Blob(Array.from({ length: 64 }, () => crypto.getRandomValues(new Uint8Array(65536))))
  const next = async () => {
    try {
      const cache = await caches.open('enche')
      await cache.put('/bloco/' + n, new Response(block()))
      fetch('/gravado?n=' + ++n)
      next()
    } catch {
      setTimeout(next, 100)
    }
  }
  next()`

async function sizeOf(dir) {
  let total = 0
  for (const entry of await readdir(dir, { withFileTypes: true, recursive: true }).catch(() => [])) {
    if (entry.isFile()) total += (await stat(path.join(entry.parentPath ?? entry.path, entry.name)).catch(() => ({ size: 0 }))).size
  }
  return total
}

// Each flood on a small disk of its own: where the engine keeps what it
// stores, and, for one, a server saved before it, which the cut must leave.
const floods = [
  {
    name: 'a page storing without end is cut back, and a server saved afterwards survives a restart',
    script: flood,
    storing: 'the page to store 100 MiB',
    kept: (home) => path.join(home.XDG_DATA_HOME, product.identifier),
    cut: 'the stored pages to be cut back',
    // The start page's storage is never cut back.
    before: { base: 'http://192.0.2.1:8080', papel: 'playout', apelido: 'antes' },
  },
  {
    name: 'a page filling the Cache API is cut back too, and a server saved afterwards survives a restart',
    script: cacheFlood,
    storing: 'the page to put 100 MiB',
    kept: (home) => path.join(home.XDG_CACHE_HOME, product.identifier),
    cut: 'the caches to be cut back',
  },
]

for (const { name, script, storing, kept, cut, before } of floods) {
  test(name, { skip: !canMountSmallDisk && 'mounting the small disk needs root' }, async () => {
    const { home, unmount } = await smallHome(128)
    bed.own(unmount)
    const papel = { headers: { 'content-type': 'application/json' }, body: '{"papel":"playout"}' }
    const hostile = await bed.server({
      '/api/papel': papel,
      '/': `<!doctype html><title>hostil</title><script>${script}</script>`,
      '/gravado': '',
    })
    const stored = () => Math.max(0, ...hostile.requestsTo('/gravado').map((r) => Number(new URLSearchParams(r.query).get('n'))))
    const good = await broadcastServer(bed)

    const { app, page } = await bed.launch({ home })
    const display = await bed.display()
    const window = await bed.mainWindow(app)
    const saved = before ? [before] : []
    if (before) await page.evaluate(`localStorage.setItem('orvane-servidores', ${quoted(quoted(saved))})`)
    await page.act(`location.href = ${quoted(hostile.url('/'))}`)
    // Far past what all pages may keep on this disk (12.8 MiB), and past what
    // it can hold beside the 64 MiB kept free, had nothing been removed.
    await until(storing, () => stored() >= 25, { timeout: 120000, interval: 500 })

    await x11.key(display, window, 'ctrl+shift+l')
    await page.waitForAddress('the chooser', (a) => a === chooser)
    await until(cut, async () => (await sizeOf(kept(home))) < 16 * mib, { timeout: 20000, interval: 500 })
    assert.ok(await freeBytes(home.HOME) > 64 * mib)

    await until('the chooser to load', async () => (await page.evaluate('document.readyState')) === 'complete')
    if (before) {
      // The cut left the start page's own storage: read anew, before the
      // page writes its list again, the server saved before is there.
      await page.act('location.reload()')
      const { listed } = await until('the chooser to load again', async () => {
        const seen = await page.evaluate("({ ready: document.readyState, listed: localStorage.getItem('orvane-servidores') })")
        return seen.ready === 'complete' && seen
      })
      assert.deepEqual(JSON.parse(listed ?? '[]').map((r) => r.apelido), [before.apelido])
    }
    await saveThroughThePage(page, good, 'depois')
    await page.waitForAddress('the saved server', (a) => a === good.url('/'))
    await bed.quit(app)

    // The next start reopens the server saved last, and lists it.
    const again = await bed.start({ home })
    await until('the saved server to be reopened', () => good.requestsTo('/').length === 2, { timeout: 20000 })
    await x11.key(display, await bed.mainWindow(again.app), 'ctrl+shift+l')
    await again.page.waitForAddress('the chooser', (a) => a === chooser)
    const listed = JSON.parse(await again.page.evaluate("localStorage.getItem('orvane-servidores')"))
    assert.deepEqual(listed.map((r) => r.apelido), [...saved.map((r) => r.apelido), 'depois'])
  })
}
