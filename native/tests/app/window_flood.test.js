// A server screen that floods window.open: one window per path, however many
// times a path is asked for, and the memory of the windows comes back once
// they close. The longest test of the application, in a file of its own so
// that it runs beside the others.
import assert from 'node:assert/strict'
import { readFileSync } from 'node:fs'
import { test } from 'node:test'
import { startPage, testbed, until, x11 } from './harness.js'
import { openScreen } from './lib/screen.js'

const bed = testbed()
const acl = (name) => `Command ${name} not allowed by ACL`

// Resident memory of the application and every process it started, in KiB.
function memoryOf(app) {
  const rss = (pid) => {
    try {
      return Number(/VmRSS:\s+(\d+)/.exec(readFileSync(`/proc/${pid}/status`, 'utf8'))?.[1] ?? 0)
    } catch {
      return 0
    }
  }
  return rss(app.pid) + app.descendants().reduce((sum, p) => sum + rss(p.pid), 0)
}

// The memory once it holds still: no sample in the last second more than 1%
// below the one before it. Closed windows give theirs back over a couple of
// seconds, after their last frame.
async function settledMemory(app) {
  const samples = []
  return until('the memory to settle', async () => {
    samples.push(memoryOf(app))
    if (samples.length < 5) return false
    const recent = samples.slice(-5)
    return recent.every((kib) => kib >= recent[0] * 0.99) && recent.at(-1)
  }, { timeout: 30000, interval: 250 })
}

test('a flood of window.open gives one window per path, and memory comes back once they close', async (t) => {
  // As many as the application's window limit leaves beside the main one.
  const distinct = 31
  const server = await bed.server({ '/tela': '<title>tela</title>' })
  const { app, page } = await bed.launch()
  const display = await bed.display()
  await openScreen(page, server.url('/tela'))
  const windowCount = async () => (await x11.windowsOf(display, app.pid)).length
  const settled = () => settledMemory(app)

  // One path, hundreds of times: the first opens a window, the rest reuse it.
  // Whatever path it names, the server answers with its 404 page.
  const sameCount = await page.evaluate(`(() => {
    let opened = 0
    for (let i = 0; i < 500; ++i) {
      const w = window.open('/mesma/janela?vez=' + i, 'nome' + i)
      if (w) window.same = w
      if (w) ++opened
    }
    return opened
  })()`, { timeout: 120000 })
  assert.equal(sameCount, 1)
  await until('one window for the one path', async () => (await windowCount()) === 2)
  await page.evaluate('window.same.close()')
  await until('that window to close', async () => (await windowCount()) === 1)

  // Hundreds of distinct paths: a window each, which the page closes again.
  // Opened in batches, so that the page's script yields between them as a
  // page's would, and no renderer watchdog takes it for hung.
  const flood = async () => {
    await page.evaluate(`(() => {
      window.flood = []
      const batch = () => {
        for (let k = 0; k < 10 && window.flood.length < ${distinct}; ++k)
          window.flood.push(window.open('/janela/' + window.flood.length))
        if (window.flood.length < ${distinct}) setTimeout(batch, 0)
      }
      batch()
    })()`)
    await until(`${distinct + 1} windows`, async () => (await windowCount()) === distinct + 1,
      { timeout: 120000, interval: 500 })
    const peak = memoryOf(app)
    await page.evaluate('window.flood.forEach((w) => w.close())')
    await until('the opened windows to close', async () => (await windowCount()) === 1,
      { timeout: 120000, interval: 500 })
    await settled()
    return { peak, after: memoryOf(app) }
  }

  await settled()
  const before = memoryOf(app)
  const first = await flood()
  const second = await flood()
  const third = await flood()
  t.diagnostic(`memory of the application and its engine, KiB: ${before} at start; ` +
    [first, second, third].map(({ peak, after }) => `${peak} with ${distinct} windows, ${after} after`).join('; '))
  const took = first.peak - before
  assert.ok(took > 0, 'the windows took no memory: the measure measures nothing')
  // The first flood leaves the engine's and the allocator's caches warm;
  // after that, each flood must give back what it took: a window that was
  // not freed would add its share every time.
  assert.ok(third.after - first.after <= took / 4,
    `memory kept growing: ${first.after} → ${second.after} → ${third.after} KiB after each flood`)
  assert.equal(await page.evaluate("shell.invoke('produto').catch(String)"), acl('produto'))

  // And the window still works: it goes back to the start page.
  await page.act('history.back()')
  await page.waitForAddress('the start page after the flood', (a) => a === startPage)
  assert.equal(await page.evaluate("shell.invoke('produto')"), 'playout')
})
