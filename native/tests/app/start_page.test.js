// The start page as its operator uses it, against a stand-in server: a typed
// address, the server's screen, the saved list, the reopening at the next
// start, a server of another product, a server that is gone.
import assert from 'node:assert/strict'
import { test } from 'node:test'
import { makeHome, startPage, testbed, until, x11 } from './harness.js'
import { press } from './lib/pointer.js'
import { product } from './lib/product.js'

const bed = testbed()
const screenTitle = 'Tela do Playout'

// A server whose role, or failure to tell it (`down`), can be changed while
// it runs.
async function standIn(papel = 'playout') {
  const role = { papel }
  const server = await bed.server({
    '/api/papel': () => server.down ? { status: 503, body: 'indisponível' }
      : { headers: { 'content-type': 'application/json' }, body: JSON.stringify(role) },
    '/': `<!doctype html><title>${screenTitle}</title><p>tela</p>`,
  })
  return Object.assign(server, { role, paths: () => server.requests.map((r) => r.path) })
}

const stored = (page) => page.evaluate(`[localStorage.getItem('orvane-servidores'),
  localStorage.getItem('orvane-ultimo')]`)

// What the chooser shows: the message, the main button, the saved rows and
// which view is up.
const chooser = (page) => page.evaluate(`({
  message: document.getElementById('msg').textContent,
  button: [document.getElementById('abrir').disabled, document.getElementById('abrir').textContent],
  rows: [...document.querySelectorAll('#lista .servidor')].map((row) => [row.querySelector('b').textContent, row.title]),
  listShown: !document.getElementById('salvos').hidden,
  connecting: !document.getElementById('conectando').hidden,
})`)

// The chooser once a message shows.
const message = (page) => until('the message', async () => {
  const now = await chooser(page)
  return now.message ? now : null
})

// Types into a field of the start page as the operator does: a click in it,
// then key by key.
async function typeInto(page, window, id, text) {
  await bed.clickOn(window, page, `#${id}`)
  await until(`the field ${id} to have the focus`, () => page.evaluate(`document.activeElement.id === '${id}'`))
  await x11.type(await bed.display(), text)
  await until(`the field ${id} to hold the text`, async () =>
    (await page.evaluate(`document.getElementById('${id}').value`)) === text)
}

// Fills in the form with real key events and presses Enter in the address field.
async function submit(app, page, { apelido, endereco }) {
  const window = await bed.mainWindow(app)
  await until('the product to be taken on', async () => (await page.evaluate('document.title')) === product.name)
  await typeInto(page, window, 'apelido', apelido)
  await typeInto(page, window, 'endereco', endereco)
  await x11.press(await bed.display(), 'Return')
}

const showsScreen = (page, server) =>
  page.waitForAddress("the server's screen", (address) => address === server.url('/'))

test("a typed address opens the server's screen and is remembered; the next start reopens it", async () => {
  const server = await standIn()
  const home = await makeHome()
  const first = await bed.launch({ home })
  const display = await bed.display()
  const address = server.origin.replace('http://', '')

  await submit(first.app, first.page, { apelido: 'Playout do estudio', endereco: address })
  await showsScreen(first.page, server)
  // One probe of the typed address, one of the record as it opens, then the screen.
  assert.deepEqual(server.paths(), ['/api/papel', '/api/papel', '/'])
  assert.equal(await first.page.evaluate('document.title'), screenTitle)
  const window = await bed.mainWindow(first.app)
  await until('the window to take the title of the screen', async () => (await x11.title(display, window)) === screenTitle)

  // "Trocar de servidor…": the saved list, and no reopening.
  await x11.key(display, window, 'ctrl+shift+l')
  await first.page.waitForAddress('the start page in choosing mode', (a) => a === `${startPage}?escolher=1`)
  const listed = await until('the saved list to be drawn', async () => {
    const state = await chooser(first.page)
    return state.rows.length > 0 && state
  })
  assert.deepEqual(listed, {
    message: '', button: [true, 'DIGITE O ENDEREÇO DO SERVIDOR'],
    rows: [['Playout do estudio', server.origin]], listShown: true, connecting: false,
  })
  assert.deepEqual(await stored(first.page), [
    `[{"base":"${server.origin}","papel":"playout","apelido":"Playout do estudio"}]`, server.origin,
  ])
  assert.equal(server.requests.length, 3, 'the chooser went back to the server')
  await bed.quit(first.app)

  // The same user starts again: straight to the server.
  const again = await bed.start({ home })
  await showsScreen(again.page, server)
  assert.deepEqual(server.paths().slice(3), ['/api/papel', '/'])
  assert.equal(await again.page.evaluate('document.title'), screenTitle)
})

test('a server of another product is refused by name and nothing is stored', async () => {
  const server = await standIn('ingest')
  const { app, page } = await bed.launch()
  await submit(app, page, { apelido: 'Ingest', endereco: server.origin })

  assert.deepEqual(await message(page), {
    message: 'Esse endereço é de um Orvane Ingest. Abra pelo aplicativo Orvane Ingest.',
    button: [false, 'CLIQUE AQUI PARA ABRIR'], rows: [], listShown: false, connecting: false,
  })
  assert.deepEqual(await stored(page), [null, null])
  assert.deepEqual(server.paths(), ['/api/papel'])
  assert.equal(await page.evaluate('location.href'), startPage)
})

// Saves `server` as the one opened last, under `apelido`, for the next start.
async function saved(server, apelido) {
  const home = await makeHome()
  const { app, page } = await bed.launch({ home })
  const list = `[{"base":"${server.origin}","papel":"playout","apelido":"${apelido}"}]`
  await page.evaluate(`localStorage.setItem('orvane-servidores', ${JSON.stringify(list)}),
    localStorage.setItem('orvane-ultimo', ${JSON.stringify(server.origin)})`)
  await bed.quit(app)
  return { home, list }
}

test('a saved server that no longer answers leaves the chooser with its name and the reason, and stays saved', async () => {
  const server = await standIn()
  const { home, list } = await saved(server, 'Playout B')
  await server.stop()

  const { page } = await bed.launch({ home })
  assert.deepEqual(await message(page), {
    message: 'Playout B: O servidor não respondeu (io: Connection refused (os error 111)).',
    button: [true, 'DIGITE O ENDEREÇO DO SERVIDOR'],
    rows: [['Playout B', server.origin]], listShown: true, connecting: false,
  })
  assert.deepEqual(await stored(page), [list, server.origin])
  assert.equal(await page.evaluate('location.href'), startPage)
})

test('"Recarregar a tela" after a failed reopening tries the server again', async () => {
  const server = await standIn()
  const { home } = await saved(server, 'Playout C')
  server.down = true
  const { app, page } = await bed.launch({ home })
  assert.match((await message(page)).message, /^Playout C: O servidor não respondeu \(.+\)\.$/)

  server.down = false
  await x11.key(await bed.display(), await bed.mainWindow(app), 'ctrl+r')
  await showsScreen(page, server)
  assert.deepEqual(server.paths().slice(-3), ['/api/papel', '/api/papel', '/'])
})

test('a double click on REMOVER removes one server: the second click falls on the row that slid under', async () => {
  const servers = [await standIn(), await standIn()]
  const { app, page } = await bed.launch()
  const list = JSON.stringify(servers.map((s, i) => ({ base: s.origin, papel: 'playout', apelido: `P${i}` })))
  await page.evaluate(`localStorage.setItem('orvane-servidores', ${JSON.stringify(list)})`)
  await page.act('location.reload()')
  await until('both rows to be drawn', async () => (await chooser(page)).rows.length === 2)
  await page.evaluate("void (window.soltos = 0, addEventListener('mouseup', () => ++soltos, true))")

  const window = await bed.mainWindow(app)
  const at = await page.evaluate(`(() => {
    const box = document.querySelector('.tirar').getBoundingClientRect()
    return { x: box.left + box.width / 2, y: box.top + box.height / 2, view: innerHeight }
  })()`)
  const { height } = await x11.geometry(await bed.display(), window)
  await press(await bed.display(), window, { x: Math.round(at.x), y: Math.round(at.y + height - at.view), times: 2 })
  await until('both clicks to arrive', () => page.evaluate('soltos === 2'))
  assert.deepEqual((await chooser(page)).rows, [['P1', servers[1].origin]])
  assert.equal(await page.evaluate('location.href'), startPage)
  assert.deepEqual(servers.map((s) => s.requests.length), [0, 0], 'a server was opened')
})
