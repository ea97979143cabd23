// window.open from a server's screen: one window per page path, always
// 1600 × 950 at the position asked for, the same rules from every window,
// and the application alive as long as any of its windows is.
import assert from 'node:assert/strict'
import { test } from 'node:test'
import { connectPage, testbed, until, within, x11 } from './harness.js'

const bed = testbed()
const quoted = JSON.stringify
const page = (title) => `<!doctype html><title>${title}</title><p>${title}</p>`

async function screenServer(extra = {}) {
  return bed.server({
    '/tela': page('tela'),
    '/relatorio': page('relatório'),
    '/terceira': page('terceira'),
    ...extra,
  })
}

async function showScreen(main, server) {
  await main.act(`location.href = ${quoted(server.url('/tela'))}`)
  await main.waitForAddress("the server's screen", (a) => a === server.url('/tela'))
}

// Whether window.open from `from` returned a window (true) or null (false).
const opens = (from, address, name = 'nome', features) =>
  from.evaluate(`window.open(${[address, name, features].filter((v) => v !== undefined).map(quoted).join(', ')}) !== null`)

async function connectTo(app, address, what) {
  const found = await connectPage(app.inspectorPort, { matches: (a) => a === address, what })
  bed.own(async () => found.close())
  await until(`${what} to load`, async () => (await found.evaluate('document.readyState')) === 'complete')
  return found
}

async function mapped(app, count, what) {
  const display = await bed.display()
  return until(what, async () => {
    const found = await x11.windowsOf(display, app.pid)
    return found.length === count && found
  })
}

const viewSize = (p) => p.evaluate('({ width: innerWidth, height: innerHeight })')

// The application on a server's screen that has opened /relatorio, with
// `features`, in a window of its own.
async function screenWithWindow(features) {
  const server = await screenServer()
  const { app, page: main } = await bed.launch()
  const mainWindow = await bed.mainWindow(app)
  await showScreen(main, server)
  assert.equal(await opens(main, server.url('/relatorio'), 'nome', features), true)
  const report = await connectTo(app, server.url('/relatorio'), 'the new window')
  const [opened] = (await mapped(app, 2, 'the new window to show')).filter((id) => id !== mainWindow)
  return { server, app, main, mainWindow, report, opened, display: await bed.display() }
}

test('window.open twice with one URL: a new 1600 × 950 window, then the same one loaded again, focused, and null', async () => {
  const { server, app, main, mainWindow, report, opened, display } = await screenWithWindow()
  assert.deepEqual(await viewSize(report), { width: 1600, height: 950 })
  const frame = await x11.geometry(display, opened)
  assert.equal(frame.width, 1600)
  assert.ok(frame.height >= 950, `the window is ${frame.width} × ${frame.height}`)
  await until('the window title to follow the page', async () => (await x11.title(display, opened)) === 'relatório')
  // Both windows carry the application's icon, in the same sizes.
  const icons = await x11.iconSizes(display, mainWindow)
  assert.ok(icons.length > 0, 'the main window has no icon')
  assert.deepEqual(await x11.iconSizes(display, opened), icons)

  // The main window takes the focus back; the second request gives it away.
  await bed.clickOn(mainWindow, main, 'p')
  await until('the main window to have the focus', async () =>
    (await main.evaluate('document.hasFocus()')) && !(await report.evaluate('document.hasFocus()')))
  await report.evaluate('window.marca = 1')
  assert.equal(await opens(main, server.url('/relatorio')), false)
  await until('the server to be asked for the page again', () => server.requestsTo('/relatorio').length === 2)
  await until('the window to load the page again', async () =>
    (await report.evaluate("typeof window.marca === 'undefined' && document.readyState === 'complete'")))
  await until('the window to have the focus', () => report.evaluate('document.hasFocus()'))
  assert.equal((await x11.windowsOf(display, app.pid)).length, 2)
})

test('requests share a window by the path alone: whatever the query, the server or the punctuation', async () => {
  const routes = { '/relatorios/diario': page('diário'), '/relatorios-diario': page('diário'), '/': page('raiz'), '/---': page('traços') }
  const a = await screenServer(routes)
  const b = await screenServer(routes)
  const { app, page: main } = await bed.launch()
  const mainWindow = await bed.mainWindow(app)
  await showScreen(main, a)

  assert.equal(await opens(main, a.url('/relatorios/diario?dia=1')), true)
  const shared = await connectTo(app, a.url('/relatorios/diario?dia=1'), 'the shared window')
  const cases = [
    // the requested address, a new window, the window that then shows it
    [a.url('/relatorios/diario?dia=2'), false, 'shared'],
    [b.url('/relatorios/diario'), false, 'shared'],
    [a.url('/relatorios-diario#fim'), false, 'shared'],
    [a.url('/'), true, 'root'],
    [b.url('/---'), false, 'root'],
  ]
  const windows = { shared }
  for (const [address, created, which] of cases) {
    assert.equal(await opens(main, address), created, address)
    windows[which] ??= await connectTo(app, address, `the window of ${address}`)
    await windows[which].waitForAddress(`the window to show ${address}`, (shown) => shown === address)
  }
  assert.equal((await x11.windowsOf(await bed.display(), app.pid)).filter((id) => id !== mainWindow).length, 2)
  assert.equal(await main.evaluate('location.href'), a.url('/tela'))
})

test('a request for 400 × 300 at a position opens 1600 × 950 at that position', async () => {
  const { report, opened, display } = await screenWithWindow('left=300,top=200,width=400,height=300')
  assert.deepEqual(await viewSize(report), { width: 1600, height: 950 })
  const { x, y, width } = await x11.geometry(display, opened)
  assert.deepEqual({ x, y, width }, { x: 300, y: 200, width: 1600 })
})

test('a page opens windows at any moment, gesture or not', async () => {
  // Both calls run from the page's own script, with no input at all.
  const server = await screenServer({
    '/abre': page('abre') + `<script>setTimeout(() => {
      const first = window.open('/relatorio', 'r') !== null
      const second = window.open('/relatorio', 'r') !== null
      fetch('/resultado', { method: 'POST', body: JSON.stringify([first, second]) })
    }, 0)</script>`,
  })
  const { app, page: main } = await bed.launch()
  await main.act(`location.href = ${quoted(server.url('/abre'))}`)
  const [reported] = await until('the page to report', () => {
    const found = server.requestsTo('/resultado')
    return found.length === 1 && found
  })
  assert.deepEqual(JSON.parse(reported.body), [true, false])
  // The second load may overtake the first before it reaches the server.
  await connectTo(app, server.url('/relatorio'), 'the new window')
  await mapped(app, 2, 'the new window to show')
})

test('windows open windows by the same rules; closed ones are made anew; the last one to close ends the application', async () => {
  const { server, app, main, mainWindow, report, opened: second, display } = await screenWithWindow()
  // From the second window: a third one for a path of its own, and none for
  // the path of a window that exists.
  assert.equal(await opens(report, server.url('/terceira')), true)
  const third = await connectTo(app, server.url('/terceira'), 'the third window')
  const [thirdWindow] = (await mapped(app, 3, 'the third window to show')).filter((id) => id !== mainWindow && id !== second)
  assert.deepEqual(await viewSize(third), { width: 1600, height: 950 })
  assert.equal(await opens(third, server.url('/relatorio?de=terceira')), false)
  await report.waitForAddress('the second window to show what the third asked for',
    (a) => a === server.url('/relatorio?de=terceira'))

  // Closed by its user, then asked for again: a new window.
  await x11.requestClose(display, second)
  await mapped(app, 2, 'the second window to close')
  assert.equal(await opens(main, server.url('/relatorio')), true)
  const [again] = (await mapped(app, 3, 'the second window to be made anew'))
    .filter((id) => id !== mainWindow && id !== thirdWindow)

  // The main window goes first; the others keep the application.
  await x11.requestClose(display, mainWindow)
  await mapped(app, 2, 'the main window to close')
  await x11.requestClose(display, again)
  await mapped(app, 1, 'the window made anew to close')
  assert.ok(app.running, 'the application ended with a window open')
  await x11.requestClose(display, thirdWindow)
  const { code, signal } = await within('the application to end with its last window', app.exited, 20000)
  assert.deepEqual({ code, signal }, { code: 0, signal: null }, app.stderr())
})
