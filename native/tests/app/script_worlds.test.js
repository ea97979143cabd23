// The shell's own scripts in a page (the watchdog's probe every few seconds,
// the probe at each reload) run in one world of the document's. A world made
// anew for each of them stays in the renderer for as long as its document,
// with a global object of its own, and a screen left on for days grows
// without end.
import assert from 'node:assert/strict'
import { test } from 'node:test'
import { testbed } from './harness.js'

const bed = testbed()

const sleep = (ms) => new Promise((done) => setTimeout(done, ms))
const worlds = (page) => page.events
  .filter((event) => event.method === 'Runtime.executionContextCreated')
  .map(({ params: { context } }) => `${context.type} ${context.name} in frame ${context.frameId}`)

test("the watchdog's probes add no script world to the page", async (t) => {
  const { page } = await bed.launch()
  // Announces the worlds the document has, then each one made afterwards.
  await page.send('Runtime.enable')
  await sleep(1000)
  const before = worlds(page)
  // WebKitGTK 2.50 announces none; it also keeps a world by its name.
  if (!before.length) return t.skip('the engine announces no script worlds to its inspector')
  assert.ok(before.some((world) => world.startsWith('user ')), `the shell's worlds: ${before}`)
  // Two of the watchdog's ticks, of five seconds: two probes of the renderer.
  await sleep(11000)
  assert.deepEqual(worlds(page), before)
})
