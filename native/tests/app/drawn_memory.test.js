// Drawing takes memory that the program's allocator keeps once it is freed;
// the program hands it back to the system soon after its windows draw,
// whether they then stay still or keep changing.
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

const pages = [
  ['stays still', ''],
  // A clock ticking in a corner, as on a server's screen.
  ['keeps changing', `const clock = document.body.appendChild(document.createElement('b'))
    setInterval(() => { clock.textContent = String(Date.now()) }, 300)`],
]

for (const [what, script] of pages) {
  test(`the heap shrinks after a frame of a page that ${what}`, async (t) => {
    const { app, page } = await bed.launch()
    // A frame of the whole page now. The window draws it a little later than
    // the page does, and may draw again meanwhile (a caret blinks): the most
    // the heap held over the next two seconds is the mark.
    await within('a frame of the start page', page.evaluate(`new Promise((drawn) => {
      document.body.style.background = '#203040'
      ${script}
      requestAnimationFrame(() => requestAnimationFrame(() => drawn()))
    })`))
    let drawing = 0
    for (let i = 0; i < 20; ++i) {
      drawing = Math.max(drawing, heap(app.pid))
      await sleep(100)
    }
    let after = drawing
    const figures = () => `main heap of the program, private KiB: ${drawing} after the frame, ${after} later`
    await until('the heap to give back at least 3 MB', () => {
      after = heap(app.pid)
      return after < drawing - 3 * 1024
    }, { timeout: 15000, interval: 100 }).catch((error) => {
      throw new Error(`${error.message}; ${figures()}`)
    })
    t.diagnostic(figures())
  })
}
