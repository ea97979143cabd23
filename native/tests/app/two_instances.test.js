// Two starts of the program as the same user at once. A later start shows
// its window from the first start's process, so that one engine keeps what
// pages store: both work, each with windows of its own, and what one saves
// is neither spoiled nor dropped by the other.
import assert from 'node:assert/strict'
import { test } from 'node:test'
import { connectPage, isLocal, listTargets, makeHome, startApp, testbed, until, within, x11 } from './harness.js'
import { broadcastServer as serverOf, saveThroughThePage } from './lib/saving.js'

const bed = testbed()

const broadcastServer = () => serverOf(bed)

// Saves through the page and waits until the page has left for the server.
async function saveAndOpen(page, server, apelido) {
  const before = server.requestsTo('/').length
  await saveThroughThePage(page, server, apelido)
  await until(`the page to open ${apelido}`, () => server.requestsTo('/').length > before)
}

// Starts the program again with `home` while `first` runs, and connects to
// the start page of the window it opened, which the first start's engine
// shows.
async function startLater(first, home) {
  const display = await bed.display()
  const known = new Set((await listTargets(first.app.inspectorPort)).map((t) => t.socket))
  const shown = new Set(await x11.windowsOf(display, first.app.pid))
  const app = await startApp({ home, display, inspector: false })
  bed.own(() => app.stop())
  const page = await connectPage(first.app.inspectorPort, {
    matches: isLocal, known, what: "the later start's page",
  })
  bed.own(async () => page.close())
  await until("the later start's page to load", async () =>
    (await page.evaluate('document.readyState')) === 'complete')
  const window = await until("the later start's window to be mapped", async () =>
    (await x11.windowsOf(display, first.app.pid)).find((w) => !shown.has(w)))
  return { app, page, window }
}

// Closes `window` as its user would, and waits for `app` to end well.
async function closeAndEnd(app, window) {
  await x11.requestClose(await bed.display(), window)
  const { code, signal } = await within('the start to end after its window closed', app.exited, 20000)
  assert.deepEqual({ code, signal }, { code: 0, signal: null }, app.stderr())
}

// The list a fresh start finds, with every server refusing so that the page
// stays on the chooser.
async function savedList(home, servers) {
  for (const server of servers) server.refuse()
  const { app, page } = await bed.launch({ home })
  await until('the start page to show the chooser', () =>
    page.evaluate("!document.getElementById('escolha').hidden"))
  const list = await page.evaluate("localStorage.getItem('orvane-servidores')")
  await bed.quit(app)
  return JSON.parse(list)
}

const record = (server, apelido) => ({ base: server.origin, papel: 'playout', apelido })

test('a second start while the first runs opens a second main window of its own', async () => {
  const home = await makeHome()
  const first = await bed.launch({ home })
  const second = await startLater(first, home)
  assert.notEqual(first.app.pid, second.app.pid)
  assert.equal((await x11.windowsOf(await bed.display(), first.app.pid)).length, 2)
  assert.equal(await second.page.evaluate("shell.invoke('produto')"), 'playout')
  await closeAndEnd(second.app, second.window)
  assert.ok(first.app.running, 'closing the second window ended the first start')
  assert.equal(await first.page.evaluate("shell.invoke('produto')"), 'playout')
})

test('a start made after the first has saved sees its server and adds its own', async () => {
  const home = await makeHome()
  const a = await broadcastServer()
  const b = await broadcastServer()
  const first = await bed.launch({ home })
  await saveAndOpen(first.page, a, 'primeiro')

  const second = await startLater(first, home)
  // Its start page reopens the last server, as any start does.
  await second.page.waitForAddress('the last server reopened', (address) => address === `${a.origin}/`)
  await x11.key(await bed.display(), second.window, 'ctrl+shift+l')
  await second.page.waitForAddress('the chooser', (address) => address.endsWith('?escolher=1'))
  await until('the chooser to load', async () => (await second.page.evaluate('document.readyState')) === 'complete')
  await until('the chooser to list the first server', async () =>
    (await second.page.evaluate("document.getElementById('lista').textContent")).includes('primeiro'))
  await saveAndOpen(second.page, b, 'segundo')
  assert.ok(first.app.running && second.app.running)
  await closeAndEnd(second.app, second.window)
  await bed.quit(first.app)

  assert.deepEqual(await savedList(home, [a, b]), [record(a, 'primeiro'), record(b, 'segundo')])
})

// Both running before either saves: apart by more than the engine's commit
// of storage to disk, and inside it. (Saves in the same few milliseconds
// would race as in any browser: each page's copy of the storage learns of
// the other's change a moment later.)
for (const gap of [1500, 200]) {
  test(`two starts running side by side, saving ${gap} ms apart, keep both servers`, async () => {
    const home = await makeHome()
    const a = await broadcastServer()
    const b = await broadcastServer()
    const first = await bed.launch({ home })
    const second = await startLater(first, home)
    await Promise.all([
      saveAndOpen(first.page, a, 'primeiro'),
      new Promise((resolve) => setTimeout(resolve, gap)).then(() => saveAndOpen(second.page, b, 'segundo')),
    ])
    for (const { page } of [first, second])
      await until('each page to show its server', async () => (await page.evaluate('document.title')) === 'servidor')
    await closeAndEnd(second.app, second.window)
    await bed.quit(first.app)
    const list = await savedList(home, [a, b])
    assert.deepEqual(list?.map((r) => r.apelido).sort(), ['primeiro', 'segundo'])
  })
}

test('each start has its own windows: its menu acts on its own, it opens its own, they go with it', async () => {
  const home = await makeHome()
  const display = await bed.display()
  const a = await broadcastServer()
  const first = await bed.launch({ home })
  const second = await startLater(first, home)
  await saveAndOpen(first.page, a, 'primeiro')
  await first.page.waitForAddress('the server screen', (address) => address === `${a.origin}/`)

  // The menu's "Trocar de servidor…" in the later start's window.
  await x11.key(display, second.window, 'ctrl+shift+l')
  await second.page.waitForAddress('the chooser', (address) => address.endsWith('index.html?escolher=1'))
  assert.equal(await first.page.evaluate('location.href'), `${a.origin}/`)

  // The same path asked for from each: a window for each start.
  const report = `${a.origin}/?relatorio=1`
  const reports = async () => (await listTargets(first.app.inspectorPort)).filter((t) => t.url === report)
  for (const { page } of [first, second]) await page.evaluate(`void window.open(${JSON.stringify(report)})`)
  await until('a report window for each start', async () => (await reports()).length === 2)

  // The later start ends: its windows close, the first start's stay and work.
  await second.app.stop()
  await until("the later start's windows to close", async () => (await reports()).length === 1)
  await until("the first start's own two windows to be left", async () =>
    (await x11.windowsOf(display, first.app.pid)).length === 2)
  assert.equal(first.app.running, true)
  assert.equal(await first.page.evaluate('document.title'), 'servidor')
})

test('the first start\'s window may close first: the later start works on, and both end with its window', async () => {
  const home = await makeHome()
  const first = await bed.launch({ home })
  const second = await startLater(first, home)
  const [firstWindow] = (await x11.windowsOf(await bed.display(), first.app.pid))
    .filter((w) => w !== second.window)
  await x11.requestClose(await bed.display(), firstWindow)
  await until('the first window to close', async () =>
    (await x11.windowsOf(await bed.display(), first.app.pid)).length === 1)
  assert.equal(first.app.running, true)
  assert.equal(await second.page.evaluate("window.shell.invoke('produto')"), 'playout')

  await closeAndEnd(second.app, second.window)
  const { code, signal } = await within('the first start to end with the last window', first.app.exited, 20000)
  assert.deepEqual({ code, signal }, { code: 0, signal: null }, first.app.stderr())
})

test('two starts at the same moment show both windows from one process', async () => {
  const home = await makeHome()
  const display = await bed.display()
  const starts = await Promise.all([0, 1].map(() => startApp({ home, display, inspector: false })))
  for (const app of starts) bed.own(() => app.stop())
  const windowsOf = async () => Promise.all(starts.map((app) => x11.windowsOf(display, app.pid)))
  const shown = await until('two windows to be mapped', async () => {
    const windows = await windowsOf()
    return windows.flat().length === 2 && windows
  })
  const host = shown.findIndex((windows) => windows.length === 2)
  assert.notEqual(host, -1, 'both windows belong to one process')
  assert.ok(starts.every((app) => app.running))

  for (const window of shown[host]) await x11.requestClose(display, window)
  for (const app of starts) {
    const { code, signal } = await within('each start to end', app.exited, 20000)
    assert.deepEqual({ code, signal }, { code: 0, signal: null }, app.stderr())
  }
})
