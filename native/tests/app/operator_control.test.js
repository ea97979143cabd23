// Whatever a server page does, the operator keeps the window: from a page
// that asks alert(), confirm() or prompt() without end, or hangs once its
// dialog is answered, the menu's key, the menu bar and a restart all bring
// the chooser back, and the servers saved before are all still there.
import assert from 'node:assert/strict'
import { readdir } from 'node:fs/promises'
import path from 'node:path'
import { test } from 'node:test'
import { connectPage, makeHome, startPage, testbed, until, within, x11 } from './harness.js'
import { throughMenu } from './lib/menu_bar.js'

const bed = testbed()
const chooser = `${startPage}?escolher=1`
const quoted = JSON.stringify
const papel = { headers: { 'content-type': 'application/json' }, body: '{"papel":"playout"}' }

const hostilePages = {
  'alert loop': 'for (;;) alert("de novo")',
  'confirm loop': 'for (;;) confirm("Continuar?")',
  'prompt loop': 'for (;;) prompt("Nome?", "x")',
  'alert then hang': 'alert("um aviso"); for (;;) {}',
}

// What the operator does to get away from the page.
const operatorActions = {
  'menu key': async ({ display, window }) => x11.key(display, window, 'ctrl+shift+l'),
  'menu bar': async ({ display, app, window }) => throughMenu(display, app, window, -1, 'Return'),
}

// A home whose start page has saved a good server and the hostile one, and
// opened the hostile one last, so that every start reopens it.
async function homeWithHostileLast(hostile, good) {
  const home = await makeHome()
  const { app, page } = await bed.launch({ home })
  const saved = [good, hostile].map((s, i) => ({ base: s.origin, papel: 'playout', apelido: `servidor ${i}` }))
  await page.evaluate(`localStorage.setItem('orvane-servidores', ${quoted(quoted(saved))})`)
  await page.evaluate(`localStorage.setItem('orvane-ultimo', ${quoted(hostile.origin)})`)
  await bed.quit(app)
  return { home, saved }
}

async function servers(script) {
  const good = await bed.server({ '/api/papel': papel, '/': '<title>bom</title>' })
  const hostile = await bed.server({
    '/api/papel': papel,
    '/': `<!doctype html><title>hostil</title><script>${script}</script>`,
  })
  return { good, hostile }
}

// Starts on the saved home; the start page reopens the hostile server.
async function startOnHostile(home, hostile) {
  const before = hostile.requestsTo('/').length
  const { app, page } = await bed.start({ home })
  await until('the hostile page to be asked for', () => hostile.requestsTo('/').length > before)
  return { app, page, display: await bed.display(), window: await bed.mainWindow(app) }
}

// The main window's page once the chooser is back in it. The engine's
// inspector loses a view whose renderer was ended: the chooser is found
// again by a new connection.
async function chooserBack({ app, page }) {
  page.close()
  const back = await connectPage(app.inspectorPort, { matches: (a) => a === chooser, what: 'the chooser', timeout: 15000 })
  bed.own(async () => back.close())
  await until('the chooser to load', async () => (await back.evaluate('document.readyState')) === 'complete')
  return back
}

async function assertNothingLost(page, saved) {
  assert.deepEqual(JSON.parse(await page.evaluate("localStorage.getItem('orvane-servidores')")), saved)
  assert.equal(await page.evaluate("document.querySelectorAll('#lista .servidor').length"), saved.length)
}

for (const [pageName, script] of Object.entries(hostilePages)) {
  for (const [actionName, act] of Object.entries(operatorActions)) {
    test(`${pageName}: the ${actionName} brings the chooser back within seconds, nothing saved lost`, async () => {
      const { good, hostile } = await servers(script)
      const { home, saved } = await homeWithHostileLast(hostile, good)
      const running = await startOnHostile(home, hostile)
      // Let the page take hold: its dialog is up, or it hangs.
      await new Promise((resolve) => setTimeout(resolve, 1500))
      const asked = Date.now()
      await act(running)
      const page = await chooserBack(running)
      // Generous room for a loaded machine; without the fix it never comes.
      assert.ok(Date.now() - asked < 15000, `the chooser took ${Date.now() - asked} ms`)
      await assertNothingLost(page, saved)
    })
  }

  test(`${pageName}: after a restart the page is back, and the menu key still frees the window`, async () => {
    const { good, hostile } = await servers(script)
    const { home, saved } = await homeWithHostileLast(hostile, good)
    const first = await startOnHostile(home, hostile)
    await bed.quit(first.app)
    const again = await startOnHostile(home, hostile)
    await x11.key(again.display, again.window, 'ctrl+shift+l')
    await assertNothingLost(await chooserBack(again), saved)
  })
}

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

const windowFlood = `let n = 0
  window.abertas = 0
  window.recusadas = 0
  setInterval(() => {
    for (let k = 0; k < 10; ++k) window.open('/janela/' + n++) ? ++abertas : ++recusadas
  }, 200)`

test('window flood: 31 windows beside the main one, refused after that, through a restart; the menu key frees the window', async () => {
  const { good, hostile } = await servers(windowFlood)
  const { home, saved } = await homeWithHostileLast(hostile, good)
  for (const restart of [false, true]) {
    const { app, page } = await bed.start({ home })
    const display = await bed.display()
    const windows = async () => (await x11.windowsOf(display, app.pid)).length
    await until('the windows to reach the limit', async () => (await windows()) === 32, { timeout: 60000, interval: 500 })
    await until('the page to be refused more', async () => (await page.evaluate('window.recusadas')) >= 50, { timeout: 30000 })
    assert.equal(await windows(), 32)
    assert.equal(await page.evaluate('window.abertas'), 31)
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
  const { good, hostile } = await servers(downloadFlood(senders.map((s) => new URL(s.origin).port)))
  const { home, saved } = await homeWithHostileLast(hostile, good)
  const downloads = path.join(home.HOME, 'Downloads')
  for (const restart of [false, true]) {
    const before = started
    const { app, page } = await bed.start({ home })
    const display = await bed.display()
    await until('the page to start many downloads', () => started - before >= 30, { timeout: 30000 })
    assert.deepEqual(await readdir(downloads).catch(() => []), [], 'a download was saved with no yes')
    assert.ok(app.running)
    const main = await hostileWindow(display, app)
    if (!restart) {
      await quitByKey(display, main, app)
      continue
    }
    await x11.key(display, main, 'ctrl+shift+l')
    await page.waitForAddress('the chooser', (a) => a === chooser)
    await assertNothingLost(page, saved)
    assert.deepEqual(await readdir(downloads).catch(() => []), [])
  }
})

test('a page that hangs once its alert is answered is ended like any hung page', async () => {
  const { good, hostile } = await servers(hostilePages['alert then hang'])
  const { home } = await homeWithHostileLast(hostile, good)
  const { display, window } = await startOnHostile(home, hostile)
  // The operator answers the alert; the page then hangs, and its renderer is
  // ended and the page loaded again (which asks the alert again).
  await until('the alert to be answered', async () => {
    await x11.key(display, window, 'Return')
    return hostile.requestsTo('/').length >= 2
  }, { timeout: 60000, interval: 2000 })
})
