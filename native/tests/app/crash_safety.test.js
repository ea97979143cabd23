// What the operator saved survives the program's sudden end. The start page
// saves a server, and at 0, 0.1, 0.5, 1 and 3 s after the save the program
// is killed, quits or loses its window; the next start must show the server.
// The engine writes the storage from its own processes, about half a second
// after the first write: killing those too inside that time may lose the
// save, but never leaves a list that is not one, and never stops the start.
import assert from 'node:assert/strict'
import { readdirSync, statSync, writeFileSync } from 'node:fs'
import path from 'node:path'
import { test } from 'node:test'
import { makeHome, testbed, until, within, x11 } from './harness.js'
import { endAll } from './lib/processes.js'
import { broadcastServer as serverOf, saveThroughThePage } from './lib/saving.js'
import { product } from './lib/product.js'

const bed = testbed()
const broadcastServer = (onOpened) => serverOf(bed, onOpened)
const delays = [0, 100, 500, 1000, 3000]

// Starts again on `home` with the server refusing, so that the page stays
// on the chooser, and reads what the start page finds saved.
async function savedAfterRestart(home, server) {
  server.refuse()
  const { app, page } = await bed.launch({ home })
  const saved = await until('the start page to have tried the last server', async () => {
    const state = await page.evaluate(`({
      list: localStorage.getItem('orvane-servidores'),
      last: localStorage.getItem('orvane-ultimo'),
      chooser: !document.getElementById('escolha').hidden,
    })`)
    return state.chooser && state
  })
  await app.stop()
  return saved
}

const kept = (server, apelido) => ({
  list: JSON.stringify([{ base: server.origin, papel: 'playout', apelido }]),
  last: server.origin,
  chooser: true,
})

// Ends the running application in one of the ways under test.
// Every process of the tree at once; one that ended meanwhile is no error.
function killTree(app, signal) {
  for (const p of [{ pid: app.pid }, ...app.descendants()]) {
    try {
      process.kill(p.pid, signal)
    } catch (error) {
      if (error.code !== 'ESRCH') throw error
    }
  }
}

const endings = {
  'SIGKILL of the program': (app) => process.kill(app.pid, 'SIGKILL'),
  'SIGTERM of the program': (app) => process.kill(app.pid, 'SIGTERM'),
  'its window closed': async (app) => x11.requestClose(await bed.display(), await bed.mainWindow(app)),
  'Quit from the menu': async (app) => x11.key(await bed.display(), await bed.mainWindow(app), 'ctrl+q'),
  'SIGKILL of the whole tree': (app) => killTree(app, 'SIGKILL'),
  'SIGTERM of the whole tree': (app) => killTree(app, 'SIGTERM'),
}
const treeEndings = new Set(['SIGKILL of the whole tree', 'SIGTERM of the whole tree'])

// Saves a server, ends the application `delay` ms after the save, waits for
// every process it had to end by itself, and starts again.
async function saveAndEnd(ending, delay) {
  const home = await makeHome()
  let opened
  const openedNow = new Promise((resolve) => { opened = resolve })
  const server = await broadcastServer(() => opened())
  const { app, page } = await bed.launch({ home })
  const apelido = `${ending} ${delay}`
  await saveThroughThePage(page, server, apelido)
  await within('the start page to open the saved server', openedNow, 20000)
  const helpers = app.descendants()
  await new Promise((resolve) => setTimeout(resolve, delay))
  await endings[ending](app)
  await within(`the application to end after ${ending}`, app.exited, 20000)
  await endAll(helpers, 20000)
  return { saved: await savedAfterRestart(home, server), expected: kept(server, apelido) }
}

// Keys go to the window under the pointer, and the windows of applications
// started side by side lie on top of each other: those endings go one by one.
const byKeyboard = new Set(['Quit from the menu'])

for (const ending of Object.keys(endings)) {
  test(`a server saved just before ${ending}`, { concurrency: !byKeyboard.has(ending) }, async (t) => {
    await Promise.all(delays.map((delay) =>
      t.test(`${delay} ms after the save`, async (u) => {
        const { saved, expected } = await saveAndEnd(ending, delay)
        if (!treeEndings.has(ending) || delay >= 1000) {
          assert.deepEqual(saved, expected)
          return
        }
        // Inside the engine's commit window: all or nothing.
        u.diagnostic(saved.list === null ? 'lost, as the engine had not yet written it' : 'kept')
        assert.ok(saved.list === null ? saved.last === null : saved.list === expected.list && saved.last === expected.last,
          `neither the save nor nothing: ${JSON.stringify(saved)}`)
      })))
  })
}

// The engine's storage file of the local origin inside `home`.
function storageFiles(home) {
  const found = []
  const walk = (dir) => {
    for (const name of readdirSync(dir)) {
      const full = path.join(dir, name)
      if (statSync(full).isDirectory()) walk(full)
      else if (/localstorage/i.test(full) && /\.(sqlite3|localstorage)$/.test(name)) found.push(full)
    }
  }
  walk(path.join(home.XDG_DATA_HOME, product.identifier))
  return found
}

test('a corrupted storage file costs the saved list but not the start, and saving works again', async () => {
  const home = await makeHome()
  const first = await broadcastServer()
  const { app, page } = await bed.launch({ home })
  await saveThroughThePage(page, first, 'primeiro')
  await until('the server to open', () => first.requestsTo('/').length > 0)
  // The engine's processes outlive the window for a moment and may still
  // write the file: it is corrupted only once they have all ended.
  await bed.quit(app)

  const files = storageFiles(home)
  assert.ok(files.length > 0, 'no storage file of the local origin')
  for (const file of files) writeFileSync(file, 'isto não é um banco de dados '.repeat(200))

  const again = await savedAfterRestart(home, first)
  assert.deepEqual(again, { list: null, last: null, chooser: true })

  const second = await broadcastServer()
  const next = await bed.launch({ home })
  await saveThroughThePage(next.page, second, 'segundo')
  await until('the second server to open', () => second.requestsTo('/').length > 0)
  await bed.quit(next.app)
  assert.deepEqual(await savedAfterRestart(home, second), kept(second, 'segundo'))
})
