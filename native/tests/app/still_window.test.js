// The memory that the program's allocator keeps once it was freed, by start-up
// and by drawing frames, goes back to the system once the windows are still.
import { readFileSync } from 'node:fs'
import { test } from 'node:test'
import { testbed, until, within } from './harness.js'

const bed = testbed()

// The main heap's pages that only the program's own process holds, in KiB.
function heap(pid) {
  const maps = readFileSync(`/proc/${pid}/smaps`, 'utf8')
  const start = maps.indexOf('[heap]')
  if (start < 0) throw new Error('the process has no heap mapping')
  return Number(/^Private_Dirty:\s+(\d+)/m.exec(maps.slice(start))[1])
}

const sleep = (ms) => new Promise((done) => setTimeout(done, ms))

test('the heap shrinks once the window has stopped changing', async (t) => {
  const { app, page } = await bed.launch()
  // A frame now: whatever was handed back before it, it is still for a while
  // from here on. What the heap holds just after it is the mark.
  await within('a frame of the start page', page.evaluate(`new Promise((drawn) => {
    document.body.style.background = '#203040'
    requestAnimationFrame(() => requestAnimationFrame(() => drawn()))
  })`))
  let drawing = Infinity
  for (let i = 0; i < 3; ++i) {
    drawing = Math.min(drawing, heap(app.pid))
    await sleep(100)
  }
  let still = drawing
  await until('the heap to give back at least 3 MB', () => {
    still = heap(app.pid)
    return still < drawing - 3 * 1024
  }, { timeout: 15000, interval: 200 })
  t.diagnostic(`main heap of the program, private KiB: ${drawing} after the frame, ${still} once still`)
})
