// A server screen that cannot be loaded gives way to the application's own
// recovery page, which tries the address again with growing pauses and
// returns to it by itself once the server answers.
import assert from 'node:assert/strict'
import { setTimeout as delay } from 'node:timers/promises'
import { test } from 'node:test'
import { startPage, testbed, until, x11 } from './harness.js'
import { caughtUp } from './lib/barrier.js'
import { frontDoor } from './lib/front_door.js'
import { openScreen } from './lib/screen.js'

const bed = testbed()
const unreachableTitle = 'Servidor fora do ar'

const screen = (name) => `<!doctype html><title>${name}</title><h1>${name}</h1>`


// What the window shows: the recovery page's parts when it is that page,
// read at once, so that they all belong to one document.
const shown = (page, extra = '') => page.evaluate(`({
  ${extra}
  title: document.title,
  address: document.getElementById('endereco')?.textContent ?? null,
  pause: document.getElementById('proxima')?.dataset.segundos ?? null,
  button: document.getElementById('agora')?.textContent ?? null,
})`, { timeout: 5000 })

// The main window on a server screen whose server then stops; the operator
// reloads the screen, as a page of the server would by itself.
async function serverGoesDown() {
  const { app, page } = await bed.launch()
  const display = await bed.display()
  const window = await bed.mainWindow(app)
  const server = await bed.server({ '/tela': screen('Tela do servidor') })
  const door = await frontDoor(server, bed.own)
  const address = door.url('/tela?canal=1')
  await openScreen(page, address)

  await door.close()
  await x11.key(display, window, 'ctrl+r')
  const first = await until('the recovery page', async () => {
    const now = await shown(page)
    return now.title === unreachableTitle && now
  }, { timeout: 10000 })
  return { page, display, window, server, door, address, first }
}

test('a stopped server gives the recovery page, pauses that grow, and the same address once it is back', async () => {
  const { page, display, window, server, door, address, first } = await serverGoesDown()
  assert.deepEqual(first, { title: unreachableTitle, address, pause: '2', button: 'TENTAR AGORA' })
  assert.equal(await x11.title(display, window), unreachableTitle)

  // Each automatic try that fails brings the page back with a longer pause.
  const pauses = ['2']
  await until('the pause to grow to 8 s', async () => {
    const { pause } = await shown(page)
    if (pause && pause !== pauses.at(-1)) pauses.push(pause)
    return pauses.length >= 3
  }, { timeout: 20000, interval: 100 })
  assert.deepEqual(pauses, ['2', '4', '8'])

  await door.open()
  await until('the window to return to the server screen by itself', async () =>
    (await page.evaluate('location.href', { timeout: 5000 })) === address &&
    (await page.evaluate('document.title', { timeout: 5000 })) === 'Tela do servidor', { timeout: 30000 })
  assert.ok(server.requestsTo('/tela').length >= 2)
})

test('the recovery page cannot reach the bridge, and the menu works on it', async () => {
  const { page, display, window, server, door } = await serverGoesDown()

  assert.deepEqual(
    await page.evaluate(`shell.invoke('produto').then((v) => ({ resolved: v }), (e) => ({ rejected: e }))`),
    { rejected: 'Command produto not allowed by ACL' })

  // "Recarregar a tela" tries the server again instead of reloading an empty
  // document: another recovery page, with the next pause.
  await page.evaluate('window.marca = 1')
  await x11.key(display, window, 'ctrl+r')
  const again = await until('another recovery page', async () => {
    const now = await shown(page, 'fresh: window.marca === undefined,')
    return now.title === unreachableTitle && now.fresh && now
  }, { timeout: 10000 })
  assert.notEqual(again.pause, '2')

  // "Trocar de servidor…" leaves it for good: the pending try does not pull
  // the window back to the server once that answers again.
  await x11.key(display, window, 'ctrl+shift+l')
  await page.waitForAddress('the start page', (a) => a === `${startPage}?escolher=1`)
  await door.open()
  await delay(Number(again.pause) * 1000 + 3000)
  assert.equal(await page.evaluate('location.href'), `${startPage}?escolher=1`)
  assert.equal(server.requestsTo('/tela').length, 1)
})

test("a frame's or a sub-resource's failure leaves the page alone", async () => {
  const { app, page } = await bed.launch()
  const dead = await frontDoor(await bed.server(), bed.own)
  const gone = dead.url('/fora')
  await dead.close()
  const server = await bed.server({
    '/tela': `<!doctype html><title>Tela com quadro</title>
      <iframe src="${gone}"></iframe><img src="${gone}.png"><script src="${gone}.js"></script>`,
  })
  await openScreen(page, server.url('/tela'))
  await page.evaluate('window.marca = 1')
  await caughtUp(page, await bed.display(), await bed.mainWindow(app))
  assert.equal(await page.evaluate('location.href'), server.url('/tela'))
  assert.equal(await page.evaluate('document.title'), 'Tela com quadro')
  assert.equal(await page.evaluate('window.marca'), 1)
})

test('the recovery page says in pt-BR, in words of its own, why the server gave no answer', async () => {
  const { page } = await serverGoesDown()
  assert.equal(await page.evaluate("document.getElementById('detalhe').textContent"),
    'O servidor recusou a conexão: o programa dele pode estar parado.')
})

// A proxy in front of a restarting server answers 502, 503 or 504 to the
// screen itself: that is an outage too, never the screen, and once the
// server is back the window returns to it by itself.
test('a screen answered 503 or 502 gives the recovery page, its Retry-After, and the screen once it answers', async () => {
  const { app, page } = await bed.launch()
  const display = await bed.display()
  const window = await bed.mainWindow(app)
  let answer = { status: 503, headers: { 'retry-after': '3' }, body: screen('Manutenção') }
  const server = await bed.server({ '/tela': () => answer })
  const address = server.url('/tela?canal=2')

  await page.act(`location.href = ${JSON.stringify(address)}`)
  const titles = new Set()
  const seen = async (extra) => {
    const now = await shown(page, `detail: document.getElementById('detalhe')?.textContent ?? null, ${extra ?? ''}`)
    titles.add(now.title)
    return now
  }
  const first = await until('the recovery page for the 503', async () => {
    const now = await seen()
    return now.title === unreachableTitle && now
  }, { timeout: 10000 })
  assert.deepEqual(first, {
    title: unreachableTitle, address, pause: '3', button: 'TENTAR AGORA',
    detail: 'O servidor respondeu 503: serviço indisponível.',
  })
  assert.equal(await x11.title(display, window), unreachableTitle)

  // The pause the server asked for is kept, try after try.
  await server.waitForRequest('a second try', (r) => r.path === '/tela' && r !== server.requests[0], { timeout: 10000 })
  const tries = server.requestsTo('/tela')
  assert.ok(tries[1].time - tries[0].time >= 2500, `tried again after ${tries[1].time - tries[0].time} ms`)

  // Without a pause of its own the server gets the growing ones.
  answer = { status: 502, body: screen('Gateway') }
  const gateway = await until('the recovery page for the 502', async () => {
    const now = await seen()
    return now.detail === 'O servidor respondeu 502: gateway inválido.' && now
  }, { timeout: 15000 })
  assert.equal(gateway.title, unreachableTitle)
  assert.notEqual(gateway.pause, '3')

  answer = screen('Tela do servidor')
  await until('the window to return to the server screen by itself', async () => {
    const now = await seen()
    return now.title === 'Tela do servidor' &&
      (await page.evaluate('location.href', { timeout: 5000 })) === address
  }, { timeout: 40000, interval: 100 })
  // The server's own error pages never showed.
  assert.ok(!titles.has('Manutenção') && !titles.has('Gateway'), [...titles].join(', '))
})

test('other error answers are the page’s own: shown, and not tried again', async () => {
  const { page } = await bed.launch()
  const server = await bed.server({
    '/erro': { status: 500, body: screen('Erro do servidor') },
    '/sumiu': { status: 404, body: screen('Não existe') },
  })
  for (const [path, title] of [['/erro', 'Erro do servidor'], ['/sumiu', 'Não existe']]) {
    await openScreen(page, server.url(path))
    assert.equal(await page.evaluate('document.title'), title)
  }
  // Time for a wrong retry to come.
  await delay(3000)
  assert.equal(server.requestsTo('/erro').length, 1)
  assert.equal(server.requestsTo('/sumiu').length, 1)
  assert.equal(await page.evaluate('document.title'), 'Não existe')
})
