// The "Servidor" menu acts on the main window, from whichever window it is
// used; the standard menus never reach its two actions.
import assert from 'node:assert/strict'
import { test } from 'node:test'
import { startPage, testbed, until, x11 } from './harness.js'

const bed = testbed()
const chooser = `${startPage}?escolher=1`
const quoted = JSON.stringify

async function screenServer() {
  return bed.server({
    '/tela': '<!doctype html><title>tela</title><p>tela do servidor, com texto para selecionar</p>',
    '/outra': '<!doctype html><title>outra</title><p>outra tela</p>',
  })
}

async function goTo(page, address) {
  await page.act(`location.href = ${quoted(address)}`)
  await page.waitForAddress(`the window to show ${address}`, (a) => a === address)
  await until('the page to finish loading', async () => (await page.evaluate('document.readyState')) === 'complete')
}

// A mark that lives as long as the document: a reload or a navigation drops it.
const mark = (page) => page.evaluate('window.marca = 1')
const marked = (page) => page.evaluate("typeof window.marca !== 'undefined'")
const reloaded = (page, what) => until(what, async () => !(await marked(page)))

// Gives the window the keyboard with a click, as its user would, and makes
// sure that its page gets the keys. Without a window manager the keyboard
// stays with the window that had it last, wherever the pointer goes.
async function takeKeyboard(page, window) {
  await page.evaluate("void (window.teclas = [], addEventListener('keydown', (e) => teclas.push(e.key)))")
  await bed.clickOn(window, page, 'p')
  await x11.key(await bed.display(), window, 'z')
  await until('the page to get the keys', () => page.evaluate("teclas.includes('z')"))
}

// A key that the page sees proves that the keys sent before it have been
// handled by the application.
async function settle(page, window) {
  await x11.key(await bed.display(), window, 'y')
  await until('the page to see the key sent last', () => page.evaluate("teclas.includes('y')"))
}

// The windows the application has mapped beside `known`.
async function others(app, known) {
  return (await x11.windowsOf(await bed.display(), app.pid)).filter((id) => !known.includes(id))
}

// The application on a server's screen that has opened another page in a
// window of its own.
async function screenWithWindow() {
  const server = await screenServer()
  const { app, page } = await bed.launch()
  const main = await bed.mainWindow(app)
  await goTo(page, server.url('/tela'))
  const other = await bed.openWindow(app, page, server.url('/outra'))
  const [secondary] = await others(app, [main])
  return { server, app, page, main, other, secondary, display: await bed.display() }
}

// Walks the menu bar of `window` with the keyboard as F10 opens it on "Arquivo":
// `steps` titles to the right (to the left when negative), then `keys`
// within that submenu, where its first entry is already highlighted. Each move waits for its submenu to show, and the
// pointer stays out of the way of the submenus.
async function throughMenu(app, window, steps, keys) {
  const display = await bed.display()
  const known = await x11.windowsOf(display, app.pid)
  await x11.key(display, window, 'F10', { at: [1200, 800] })
  let [popup] = await until('the first submenu to show', async () => {
    const found = await others(app, known)
    return found.length === 1 && found
  })
  let left = (await x11.geometry(display, popup)).x
  for (let i = 0; i < Math.abs(steps); ++i) {
    await x11.press(display, steps > 0 ? 'Right' : 'Left')
    left = await until('the next submenu to show', async () => {
      ;[popup] = await others(app, known)
      const now = popup && (await x11.geometry(display, popup)).x
      return now !== undefined && now !== left && now
    })
  }
  await x11.press(display, keys)
}

test('"Trocar de servidor…" brings the start page in choosing mode, from a server and from the start page', async () => {
  const server = await screenServer()
  const { app, page } = await bed.launch()
  const display = await bed.display()
  const window = await bed.mainWindow(app)

  await goTo(page, server.url('/tela'))
  await x11.key(display, window, 'ctrl+shift+l')
  await page.waitForAddress('the start page in choosing mode', (a) => a === chooser)

  // Again on the start page itself: it loads afresh and what was typed is lost.
  await until('the start page to finish loading', async () => (await page.evaluate('document.readyState')) === 'complete')
  await page.evaluate("document.getElementById('endereco').value = '10.0.0.1'")
  await mark(page)
  await x11.key(display, window, 'ctrl+shift+l')
  await reloaded(page, 'the start page to load again')
  assert.equal(await page.evaluate('location.href'), chooser)
  assert.equal(await page.evaluate("document.getElementById('endereco').value"), '')

  // The entry itself, through the menu bar: "Servidor" is the last title.
  await goTo(page, server.url('/tela'))
  await throughMenu(app, window, -1, 'Return')
  await page.waitForAddress('the start page in choosing mode from the menu', (a) => a === chooser)
})

test('"Recarregar a tela" reloads the page at its own address, query included', async () => {
  const server = await screenServer()
  const { app, page } = await bed.launch()
  const display = await bed.display()
  const window = await bed.mainWindow(app)

  const withQuery = `${startPage}?escolher=1&x=2`
  await goTo(page, withQuery)
  await mark(page)
  await x11.key(display, window, 'ctrl+r')
  await reloaded(page, 'the start page to reload')
  assert.equal(await page.evaluate('location.search'), '?escolher=1&x=2')
  assert.equal(await page.evaluate("document.getElementById('conectando').hidden"), true)

  // A server's screen is asked for again, with its query.
  await goTo(page, server.url('/tela?q=1'))
  await x11.key(display, window, 'ctrl+r')
  const asked = await until('the server to be asked for the screen again', () => {
    const found = server.requestsTo('/tela')
    return found.length === 2 && found
  })
  assert.deepEqual(asked.map((r) => r.query), ['?q=1', '?q=1'])

  // The entry itself, through the menu bar.
  await until('the screen to finish loading', async () => (await page.evaluate('document.readyState')) === 'complete')
  await mark(page)
  await throughMenu(app, window, -1, 'Down Return')
  await reloaded(page, 'the screen to reload from the menu')
  assert.equal(server.requestsTo('/tela').length, 3)
  assert.equal(await page.evaluate('location.href'), server.url('/tela?q=1'))
})

test('both keys pressed in a window that a page opened act on the main window alone', async () => {
  const { server, page, other, secondary, display } = await screenWithWindow()
  await mark(other)
  await takeKeyboard(other, secondary)

  await x11.key(display, secondary, 'ctrl+r')
  await until('the main window to reload', () => server.requestsTo('/tela').length === 2)
  await x11.key(display, secondary, 'ctrl+shift+l')
  await page.waitForAddress('the main window to show the start page', (a) => a === chooser)

  assert.equal(await other.evaluate('location.href'), server.url('/outra'))
  assert.ok(await marked(other), 'the window that was used reloaded')
  assert.equal(server.requestsTo('/outra').length, 1)
})

test('entries of the standard menus never reach the two actions', async () => {
  const server = await screenServer()
  const { app, page } = await bed.launch()
  const main = await bed.mainWindow(app)
  await goTo(page, server.url('/tela'))
  await mark(page)

  // Edit › Select All, the last entry of the second title, from the first
  // one: the page's text
  // is selected.
  await throughMenu(app, main, 1, 'Up Return')
  await until('the text of the page to be selected', () => page.evaluate("getSelection().toString().includes('tela do servidor')"))
  // Help › About, the one entry of the fourth title: a dialog shows.
  await throughMenu(app, main, -2, 'Return')
  await until('the About dialog to show', async () => (await others(app, [main])).length === 1)

  assert.ok(await marked(page), 'the main window reloaded')
  assert.equal(await page.evaluate('location.href'), server.url('/tela'))
  assert.equal(server.requestsTo('/tela').length, 1)
})

test('with the main window closed both keys do nothing and the application goes on', async () => {
  const { server, app, main, other, secondary, display } = await screenWithWindow()
  await x11.requestClose(display, main)
  await until('the main window to close', async () => (await x11.windowsOf(display, app.pid)).length === 1)

  await mark(other)
  await takeKeyboard(other, secondary)
  await x11.key(display, secondary, 'ctrl+r')
  await x11.key(display, secondary, 'ctrl+shift+l')
  await settle(other, secondary)

  assert.ok(app.running, 'the application ended')
  assert.deepEqual(await x11.windowsOf(display, app.pid), [secondary])
  assert.ok(await marked(other), 'the window that was used reloaded')
  assert.equal(await other.evaluate('location.href'), server.url('/outra'))
  // The accelerators were the application's: the page saw neither.
  assert.deepEqual(await other.evaluate("teclas.filter((k) => !['Control', 'Shift'].includes(k))"), ['z', 'y'])
  assert.equal(server.requests.length, 2)
})
