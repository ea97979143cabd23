// The start page checking hostile servers in the real application: each
// check answers within the probe's limit, with one of its messages, and the
// window works on afterwards.
import assert from 'node:assert/strict'
import net from 'node:net'
import { test } from 'node:test'
import { testbed, until, x11 } from './harness.js'

const bed = testbed()

// The probe's 3 s, and room for the trips through the page and the
// inspector on a busy machine; a check without a limit would hang for good.
const bound = 6000

// A loopback server that treats each connection as `behave` says, once the
// request has arrived.
async function scripted(behave) {
  const sockets = new Set()
  const server = net.createServer((socket) => {
    sockets.add(socket)
    socket.on('close', () => sockets.delete(socket))
    socket.on('error', () => {})
    socket.once('data', () => behave(socket))
  })
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve))
  bed.own(async () => {
    for (const socket of sockets) socket.destroy()
    await new Promise((resolve) => server.close(resolve))
  })
  return `127.0.0.1:${server.address().port}`
}

const head = (length) =>
  `HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: ${length}\r\nConnection: close\r\n\r\n`

const answerWith = (body) => (socket) => socket.end(Buffer.concat([Buffer.from(head(body.length)), body]))

const cases = [
  ['says nothing after the request', () => {}, 'O servidor não respondeu (timeout: global).'],
  ['sends its head a byte a second', (socket) => {
    const text = head(19) + '{"papel":"playout"}'
    let at = 0
    const timer = setInterval(() => {
      if (socket.destroyed || at >= text.length) return clearInterval(timer)
      socket.write(text[at++])
    }, 1000)
    socket.on('close', () => clearInterval(timer))
  }, 'O servidor não respondeu (timeout: global).'],
  ['sends a body past 10 MiB', answerWith(Buffer.alloc(11 * 1024 * 1024, 0x20)),
    'the response body is larger than request limit: 10485760'],
  ['nests its JSON a million levels deep', answerWith(Buffer.from(`{"papel":${'['.repeat(1e6)}${']'.repeat(1e6)}}`)),
    'Isso não é um servidor Orvane.'],
  ['sends invalid UTF-8 as JSON', answerWith(Buffer.from([...Buffer.from('{"papel":"m'), 0xfa, ...Buffer.from('sica"}')])),
    'io: stream did not contain valid UTF-8'],
  ['redirects to itself', (socket) =>
    socket.end('HTTP/1.1 302 Found\r\nLocation: /api/papel\r\nContent-Length: 0\r\nConnection: close\r\n\r\n'),
    'O servidor não respondeu (too many redirects).'],
]

test('checks of hostile servers answer in time with the probe\'s messages, and the window works on', async () => {
  const { app, page } = await bed.launch()
  for (const [what, behave, expected] of cases) {
    const endereco = await scripted(behave)
    const started = Date.now()
    const outcome = await page.evaluate(`shell.invoke('testar_servidor', { endereco: ${JSON.stringify(endereco)} })
      .then((value) => ({ value }), (error) => ({ error }))`)
    const took = Date.now() - started
    assert.deepEqual(outcome, { error: expected }, `a server that ${what}`)
    assert.ok(took < bound, `a server that ${what}: ${took} ms`)
  }

  assert.equal(app.running, true)
  assert.equal(await page.evaluate("shell.invoke('produto')"), 'playout')
  // The menu's "Recarregar a tela" still reaches the window.
  await page.evaluate('window.marca = 1')
  await x11.key(await bed.display(), await bed.mainWindow(app), 'ctrl+r')
  await until('the start page to reload', async () =>
    (await page.evaluate("window.marca === undefined && document.readyState === 'complete'")) === true)
})
