// A server that asks for a user and a password gets them through the
// shell's own question over the page, by keyboard; Escape answers no, and the
// window stays where it was.
import assert from 'node:assert/strict'
import { test } from 'node:test'
import { testbed, until, x11 } from './harness.js'
import { openScreen } from './lib/screen.js'

const bed = testbed()

const expected = `Basic ${Buffer.from('operador:s3nh@ forte').toString('base64')}`

// The screen under a login, and what each try of it sent.
const guarded = () => bed.server({
  '/': '<title>início</title>',
  '/tela': (request) => request.headers.authorization === expected
    ? '<title>entrou</title>'
    : { status: 401, headers: { 'www-authenticate': 'Basic realm="Orvane: digite a senha do Windows"' }, body: '<title>recusado</title>' },
})

// The question's backdrop darkens the white page around its card.
const shaded = async (display, window) => {
  const [colour] = await x11.pixels(display, window, [[40, 400]])
  return parseInt(colour.slice(0, 2), 16) < 0xc0
}
// The shell's own card, dark as the start page, where the engine's dialog
// would be light: its colour across a run of the window's middle row.
const questionShown = (display, window, what) => until(what, async () => {
  const { width, height } = await x11.geometry(display, window)
  const row = Array.from({ length: width }, (_, x) => [x, Math.round(height / 2)])
  const colours = await x11.pixels(display, window, row)
  return colours.join(' ').includes(Array(12).fill('171a1f').join(' '))
})

const titleIs = (page, what, title) => until(what, async () => (await page.evaluate('document.title')) === title)

for (const LANG of ['C', 'pt_BR.UTF-8']) {
  test(`under LANG=${LANG} the operator's user and password reach the server, a wrong one is asked again`, async () => {
    const server = await guarded()
    const { app, page } = await bed.launch({ extraEnv: { LANG } })
    const display = await bed.display()
    const window = await bed.mainWindow(app)
    await openScreen(page, server.url('/'))
    await x11.key(display, window, 'ctrl+r')  // the keyboard on the window
    await titleIs(page, 'the screen to load again', 'início')

    await page.act(`location.href = ${JSON.stringify(server.url('/tela'))}`)
    await server.waitForRequest('the first try', (r) => r.path === '/tela')
    const answer = async (user, password) => {
      await x11.type(display, user)
      await x11.press(display, 'Tab')
      await x11.type(display, password)
      await x11.press(display, 'Return')
    }
    await questionShown(display, window, 'the question')
    await answer('operador', 'errada')
    await server.waitForRequest('the wrong answer', (r) => r.path === '/tela' && r.headers.authorization)
    await questionShown(display, window, 'the question again')
    await answer('operador', 's3nh@ forte')
    await titleIs(page, 'the screen behind the login', 'entrou')
    const sent = server.requestsTo('/tela').map((r) => r.headers.authorization ?? null)
    assert.deepEqual(sent.slice(0, 3), [null, `Basic ${Buffer.from('operador:errada').toString('base64')}`, expected])

    await page.act(`location.href = ${JSON.stringify(server.url('/tela') + '?outra')}`)
    await titleIs(page, 'the session to keep the login', 'entrou')
  })
}

test('Escape answers no: the window stays on its page, and nothing was sent', async () => {
  const server = await guarded()
  const { app, page } = await bed.launch({ extraEnv: { LANG: 'C' } })
  const display = await bed.display()
  const window = await bed.mainWindow(app)
  await openScreen(page, server.url('/'))
  await x11.key(display, window, 'ctrl+r')
  await titleIs(page, 'the screen to load again', 'início')
  await page.act(`location.href = ${JSON.stringify(server.url('/tela'))}`)
  await server.waitForRequest('the first try', (r) => r.path === '/tela')
  await questionShown(display, window, 'the question')
  await x11.press(display, 'Escape')
  await until('the question to go', async () => !(await shaded(display, window)))
  assert.equal(await page.evaluate('location.href'), server.url('/'))
  assert.deepEqual(server.requestsTo('/tela').map((r) => r.headers.authorization ?? null), [null])
})
