// The window during a server check: the check waits beside the event loop,
// so what the start page shows meanwhile is drawn, the menu opens, other
// windows keep drawing, and a window that closes or leaves its page ends
// its checks cleanly. Screenshots of the X server show what was drawn: the
// page's own animation frames keep coming while the window is held (the web
// process runs on), so only what reached the screen tells.
import assert from 'node:assert/strict'
import { readdirSync } from 'node:fs'
import net from 'node:net'
import { test } from 'node:test'
import { makeHome, testbed, until, within, x11 } from './harness.js'
import { capture, near, rgb } from './lib/pixels.js'
import { endAll } from './lib/processes.js'

const bed = testbed()

const timeoutMessage = 'O servidor não respondeu (timeout: global).'
const ready = rgb('#22a64d')  // the Playout colour of the button that opens
const panel = rgb('#1e2229')  // a disabled button, and the secondary one

// A server that accepts the connection, reads the request and never answers.
async function silentServer() {
  const sockets = new Set()
  const server = net.createServer((socket) => {
    sockets.add(socket)
    socket.on('close', () => sockets.delete(socket))
    socket.on('error', () => {})
    // Read and drop the request, so that the client's end is seen.
    socket.resume()
  })
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve))
  bed.own(async () => {
    for (const socket of sockets) socket.destroy()
    await new Promise((resolve) => server.close(resolve))
  })
  const address = `127.0.0.1:${server.address().port}`
  return { address, base: `http://${address}`, connections: () => sockets.size }
}

// A point inside the element, near its left edge (clear of centred text),
// in pixels of the X window that shows the page.
async function pointIn(page, window, selector) {
  const box = await page.evaluate(`(() => {
    const box = document.querySelector(${JSON.stringify(selector)}).getBoundingClientRect()
    return { left: box.left, top: box.top, height: box.height, view: innerHeight }
  })()`)
  const { height } = await x11.geometry(await bed.display(), window)
  return { x: box.left + 6, y: box.top + box.height / 2 + height - box.view }
}

const drawn = async (window, point) => (await capture(await bed.display(), window)).at(point.x, point.y)

const buttonText = (page) => page.evaluate("document.getElementById('abrir').textContent")

async function typeAddress(page, endereco) {
  await page.evaluate(`(() => {
    const field = document.getElementById('endereco')
    field.value = ${JSON.stringify(endereco)}
    field.dispatchEvent(new Event('input', { bubbles: true }))
  })()`)
  await until('the button to offer opening', async () => (await buttonText(page)) === 'CLIQUE AQUI PARA ABRIR')
}

// Threads and descriptors of the application's own process.
const held = (pid) => ({
  threads: readdirSync(`/proc/${pid}/task`).length,
  descriptors: readdirSync(`/proc/${pid}/fd`).length,
})

const startCheck = (page, endereco) => page.evaluate(`void (window.fim = undefined, shell.invoke('testar_servidor',
  { endereco: ${JSON.stringify(endereco)} }).then((value) => { window.fim = { value } }, (error) => { window.fim = { error } }))`)

test('during the check of a silent server the checking state is drawn and the menu opens', async () => {
  const { app, page } = await bed.launch()
  const display = await bed.display()
  const window = await bed.mainWindow(app)
  const server = await silentServer()
  await typeAddress(page, server.address)
  const button = await pointIn(page, window, '#abrir')
  await until('the button to be drawn in the product colour', async () => near(await drawn(window, button), ready))

  await page.act("document.getElementById('abrir').click()")
  await until('the checking state to be drawn', async () => near(await drawn(window, button), panel))
  // Drawn while the check was still out: the server holds its connection
  // and the page still waits.
  assert.equal(await buttonText(page), 'CONFERINDO O SERVIDOR…')
  assert.equal(server.connections(), 1)

  const known = await x11.windowsOf(display, app.pid)
  await x11.key(display, window, 'F10', { at: [1200, 800] })
  await until('the menu to open', async () => (await x11.windowsOf(display, app.pid)).length > known.length)
  assert.equal(await buttonText(page), 'CONFERINDO O SERVIDOR…', 'the menu opened only after the check')
  await x11.press(display, 'Escape')

  await until('the check to end with its message', async () =>
    (await page.evaluate("document.getElementById('msg').textContent")) === timeoutMessage)
  // The message came above the button, which has moved down.
  const moved = await pointIn(page, window, '#abrir')
  await until('the button to be drawn ready again', async () => near(await drawn(window, moved), ready))
})

test('a saved server that stays silent shows the connecting view while it is checked', async () => {
  const { app, page } = await bed.launch()
  const window = await bed.mainWindow(app)
  const server = await silentServer()
  await page.evaluate(`localStorage.setItem('orvane-servidores', JSON.stringify([
    { base: ${JSON.stringify(server.base)}, papel: 'playout', apelido: 'Estúdio mudo' }]))`)
  await page.act("location.assign('index.html?escolher=1')")
  await until('the saved row to show', () => page.evaluate("document.querySelector('#lista .servidor') !== null"))

  await page.act("document.querySelector('#lista .servidor').click()")
  await until('the connecting view', () => page.evaluate("!document.getElementById('conectando').hidden"))
  const other = await pointIn(page, window, '#outro')
  await until('the connecting view to be drawn', async () => near(await drawn(window, other), panel))
  assert.equal(server.connections(), 1, 'the check ended before the view was drawn')
  assert.equal(await page.evaluate("document.getElementById('conectando-nome').textContent"), 'Estúdio mudo')

  await until('the chooser with the message', () => page.evaluate(`document.getElementById('conectando').hidden &&
    document.getElementById('msg').textContent === ${JSON.stringify(`Estúdio mudo: ${timeoutMessage}`)}`))
})

test('a start whose last server is silent shows the connecting view, then the chooser with the message', async () => {
  const home = await makeHome()
  const server = await silentServer()
  const first = await bed.launch({ home })
  await first.page.evaluate(`localStorage.setItem('orvane-servidores', JSON.stringify([
    { base: ${JSON.stringify(server.base)}, papel: 'playout', apelido: 'Estúdio mudo' }]))`)
  await first.page.evaluate(`localStorage.setItem('orvane-ultimo', ${JSON.stringify(server.base)})`)
  await bed.quit(first.app)

  const { app, page } = await bed.start({ home, what: 'the start page reopening the last server' })
  const window = await bed.mainWindow(app)
  await until('the connecting view', () => page.evaluate("!document.getElementById('conectando').hidden"))
  const other = await pointIn(page, window, '#outro')
  await until('the connecting view to be drawn', async () => near(await drawn(window, other), panel))
  assert.equal(server.connections(), 1, 'the check ended before the view was drawn')

  await until('the chooser with the message', () => page.evaluate(`document.getElementById('conectando').hidden &&
    document.getElementById('msg').textContent === ${JSON.stringify(`Estúdio mudo: ${timeoutMessage}`)}`))
})

test('another window keeps drawing while a check runs', async () => {
  const { app, page } = await bed.launch()
  const display = await bed.display()
  const main = await bed.mainWindow(app)
  const silent = await silentServer()
  // Its whole page turns from red to blue and back five times a second.
  const screens = await bed.server({
    '/pisca': `<!doctype html><title>pisca</title><body style="margin:0;height:100vh"><script>
      let red = true
      setInterval(() => { red = !red; document.body.style.background = red ? '#ff0000' : '#0000ff' }, 200)
    </script>`,
  })
  await bed.openWindow(app, page, screens.url('/pisca'))
  const [second] = (await x11.windowsOf(display, app.pid)).filter((id) => id !== main)

  await startCheck(page, silent.address)
  await until('the check to reach the server', () => silent.connections() === 1)
  const seen = new Set()
  await until('the other window to draw both colours', async () => {
    const colour = (await capture(display, second)).at(50, 200)
    if (near(colour, rgb('#ff0000'), 40)) seen.add('red')
    if (near(colour, rgb('#0000ff'), 40)) seen.add('blue')
    return seen.size === 2
  })
  assert.equal(await page.evaluate('window.fim'), undefined, 'the check ended before the other window drew')
  assert.equal(silent.connections(), 1)
})

test('two calls at once get one answer each, the quicker first', async () => {
  const { page } = await bed.launch()
  const silent = await silentServer()
  const good = await bed.server({
    '/api/papel': { headers: { 'content-type': 'application/json' }, body: '{"papel":"playout"}' },
  })
  const outcomes = await page.evaluate(`(async () => {
    const order = []
    const call = (name, endereco) => shell.invoke('testar_servidor', { endereco }).then(
      (value) => order.push([name, value]), (error) => order.push([name, error]))
    await Promise.all([call('mudo', ${JSON.stringify(silent.address)}), call('bom', ${JSON.stringify(good.origin)})])
    return order
  })()`)
  assert.deepEqual(outcomes, [
    ['bom', { base: good.origin, papel: 'playout' }],
    ['mudo', timeoutMessage],
  ])
})

test('a call too large for the bridge in bytes is refused with the limit', async () => {
  const { page } = await bed.launch()
  // 400 000 characters, but 1.2 MB in UTF-8.
  const outcome = await page.evaluate(`shell.invoke('testar_servidor', { endereco: '€'.repeat(400000) })
    .then((value) => ({ value }), (error) => ({ error }))`)
  assert.deepEqual(outcome, { error: "the call is larger than the bridge's limit of 1048576 bytes" })
  assert.equal(await page.evaluate("shell.invoke('produto')"), 'playout')
})

test('leaving the page during a check ends it: the connection closes, threads and descriptors come back', async () => {
  const { app, page } = await bed.launch()
  const silent = await silentServer()
  const before = held(app.pid)
  await startCheck(page, silent.address)
  await until('the check to reach the server', () => silent.connections() === 1)
  await page.act("location.assign('index.html?escolher=1')")
  await until('the start page to load again', () => page.evaluate(
    "location.search === '?escolher=1' && document.readyState === 'complete'"))
  await until('the check\'s connection to close', () => silent.connections() === 0)
  await until('threads and descriptors to come back', () => {
    const now = held(app.pid)
    return now.threads <= before.threads && now.descriptors <= before.descriptors
  })
  // No answer reached the new document, which never asked.
  assert.equal(await page.evaluate('window.fim'), undefined)
  assert.equal(await page.evaluate("shell.invoke('produto')"), 'playout')
})

test('closing the window during checks ends the program cleanly', async () => {
  const { app, page } = await bed.launch()
  const silent = await silentServer()
  await startCheck(page, silent.address)
  await startCheck(page, silent.address)
  await until('both checks to reach the server', () => silent.connections() === 2)
  const helpers = app.descendants()
  await x11.requestClose(await bed.display(), await bed.mainWindow(app))
  const { code, signal } = await within('the application to end with checks in flight', app.exited, 20000)
  assert.deepEqual({ code, signal }, { code: 0, signal: null }, app.stderr())
  await until('the checks\' connections to close', () => silent.connections() === 0)
  await endAll(helpers)
})
