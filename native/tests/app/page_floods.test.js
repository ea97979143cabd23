// A page that floods the program with windows or downloads leaves it alive
// and the operator in charge: windows stop at the limit, nothing is saved
// without the operator's yes, through a restart, and the menu key brings
// the chooser back with every saved server.
import assert from 'node:assert/strict'
import { readdir } from 'node:fs/promises'
import path from 'node:path'
import { test } from 'node:test'
import { startPage, testbed, until, within, x11 } from './harness.js'
import { assertNothingLost, hostileAndGood, homeWithHostileLast } from './lib/hostile_home.js'

const bed = testbed()
const chooser = `${startPage}?escolher=1`
const quoted = JSON.stringify

// Ctrl+Q, which ends the application with all its windows.
async function quitByKey(display, window, app) {
  await x11.key(display, window, 'ctrl+q')
  await within('the application to end', app.exited, 20000)
}

// The main window among many: the one that shows the hostile page.
async function hostileWindow(display, app) {
  return until('the main window', async () => {
    for (const id of await x11.windowsOf(display, app.pid)) if ((await x11.title(display, id)) === 'hostil') return id
  })
}

// Starts on `home` twice: each time `during` sees the flood under way; the
// first start ends by Ctrl+Q, the second by the menu key, which brings the
// chooser back with `saved` in it.
async function throughARestart(home, saved, during) {
  for (const restart of [false, true]) {
    const { app, page } = await bed.start({ home })
    const display = await bed.display()
    await during({ app, page, display })
    assert.ok(app.running)
    const main = await hostileWindow(display, app)
    if (!restart) {
      await quitByKey(display, main, app)
      continue
    }
    await x11.key(display, main, 'ctrl+shift+l')
    await page.waitForAddress('the chooser', (a) => a === chooser)
    await assertNothingLost(page, saved)
  }
}

const windowFlood = `let n = 0
  window.abertas = 0
  window.recusadas = 0
  setInterval(() => {
    for (let k = 0; k < 10; ++k) window.open('/janela/' + n++) ? ++abertas : ++recusadas
  }, 200)`

test('window flood: 31 windows beside the main one, refused after that, through a restart; the menu key frees the window', async () => {
  const { good, hostile } = await hostileAndGood(bed, windowFlood)
  const { home, saved } = await homeWithHostileLast(bed, hostile, good)
  await throughARestart(home, saved, async ({ app, page, display }) => {
    const windows = async () => (await x11.windowsOf(display, app.pid)).length
    await until('the windows to reach the limit', async () => (await windows()) === 32, { timeout: 60000, interval: 500 })
    await until('the page to be refused more', async () => (await page.evaluate('window.recusadas')) >= 50, { timeout: 30000 })
    assert.equal(await windows(), 32)
    assert.equal(await page.evaluate('window.abertas'), 31)
  })
})

// Downloads from frames on three servers, every 200 ms, none of them ever
// ending, with no click of the operator's.
function downloadFlood(ports) {
  return `let n = 0
    setInterval(() => {
      for (const port of ${quoted(ports)}) {
        const frame = document.createElement('iframe')
        frame.src = 'http://127.0.0.1:' + port + '/baixar?n=' + n++
        document.body.append(frame)
      }
    }, 200)`
}

test('download flood: nothing is saved without the operator, through a restart; the menu key frees the window', async () => {
  let started = 0
  const endless = (record, res) => {
    ++started
    res.writeHead(200, { 'content-type': 'application/octet-stream', 'content-disposition': 'attachment; filename="lixo.bin"' })
    res.write(Buffer.alloc(65536))
  }
  const senders = await Promise.all([0, 1, 2].map(() => bed.server({ '/baixar': endless })))
  const { good, hostile } = await hostileAndGood(bed, downloadFlood(senders.map((s) => new URL(s.origin).port)))
  const { home, saved } = await homeWithHostileLast(bed, hostile, good)
  const downloads = path.join(home.HOME, 'Downloads')
  await throughARestart(home, saved, async () => {
    const before = started
    await until('the page to start many downloads', () => started - before >= 30, { timeout: 30000 })
    assert.deepEqual(await readdir(downloads).catch(() => []), [], 'a download was saved with no yes')
  })
  assert.deepEqual(await readdir(downloads).catch(() => []), [])
})
