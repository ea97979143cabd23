// Two instances of the program as the same user at once: both work, and what
// one saves is neither spoiled nor dropped by the other.
import assert from 'node:assert/strict'
import { test } from 'node:test'
import { makeHome, testbed, until, within, x11 } from './harness.js'
import { endAll } from './lib/processes.js'
import { broadcastServer as serverOf, saveThroughThePage } from './lib/saving.js'

const bed = testbed()

const broadcastServer = () => serverOf(bed)

// Saves through the page and waits until the page has left for the server.
async function saveAndOpen(page, server, apelido) {
  const before = server.requestsTo('/').length
  await saveThroughThePage(page, server, apelido)
  await until(`the page to open ${apelido}`, () => server.requestsTo('/').length > before)
}

async function quit(app) {
  const helpers = app.descendants()
  await x11.requestClose(await bed.display(), await bed.mainWindow(app))
  await within('the application to end', app.exited, 20000)
  await endAll(helpers)
}

// The list a fresh start finds, with every server refusing so that the page
// stays on the chooser.
async function savedList(home, servers) {
  for (const server of servers) server.refuse()
  const { app, page } = await bed.launch({ home })
  await until('the start page to show the chooser', () =>
    page.evaluate("!document.getElementById('escolha').hidden"))
  const list = await page.evaluate("localStorage.getItem('orvane-servidores')")
  await app.stop()
  return JSON.parse(list)
}

const record = (server, apelido) => ({ base: server.origin, papel: 'playout', apelido })

test('a second instance started after the first has saved sees its server and adds its own', async () => {
  const home = await makeHome()
  const a = await broadcastServer()
  const b = await broadcastServer()
  const first = await bed.launch({ home })
  await saveAndOpen(first.page, a, 'primeiro')
  // Past the engine's commit of the first save.
  await new Promise((resolve) => setTimeout(resolve, 1500))

  const second = await bed.launch({ home })
  await until('the second instance to list the first server', async () =>
    (await second.page.evaluate("document.getElementById('lista').textContent")).includes('primeiro'))
  await second.page.evaluate("location.href = 'index.html?escolher=1'").catch(() => {})
  await second.page.waitForAddress('the chooser', (address) => address.endsWith('?escolher=1'))
  await until('the chooser to load', async () => (await second.page.evaluate('document.readyState')) === 'complete')
  await saveAndOpen(second.page, b, 'segundo')
  assert.ok(first.app.running && second.app.running)
  await quit(second.app)
  await quit(first.app)

  assert.deepEqual(await savedList(home, [a, b]), [record(a, 'primeiro'), record(b, 'segundo')])
})

// Both running before either saves. Each engine keeps its own copy of the
// storage and writes it within about half a second of a change; the copies
// do not follow each other. Measured: saves more than the commit time apart
// keep only what the later one's copy held (the earlier server is dropped),
// and saves inside it make the engine delete the whole storage file when the
// second instance ends. Until that is mended these run as known faults.
for (const [gap, fault] of [
  [1500, "the later save writes its engine's stale copy of the list: the earlier server is dropped"],
  [0, 'the engine deletes the storage file of both when the second instance ends'],
]) {
  test(`two instances running side by side, saving ${gap} ms apart, keep both servers`, { todo: fault }, async () => {
    const home = await makeHome()
    const a = await broadcastServer()
    const b = await broadcastServer()
    const first = await bed.launch({ home })
    const second = await bed.launch({ home })
    await Promise.all([
      saveAndOpen(first.page, a, 'primeiro'),
      new Promise((resolve) => setTimeout(resolve, gap)).then(() => saveAndOpen(second.page, b, 'segundo')),
    ])
    // Both work: each opened its own server, and each bridge still answers.
    for (const { page } of [first, second]) assert.equal(await page.evaluate('document.title'), 'servidor')
    await quit(second.app)
    await quit(first.app)
    const list = await savedList(home, [a, b])
    assert.deepEqual(list?.map((r) => r.apelido).sort(), ['primeiro', 'segundo'])
  })
}
