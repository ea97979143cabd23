// The application without a mouse, as sequences of real keys on the start
// page with one saved server: the keyboard is in the address field from the
// start, Tab goes round the page's controls, a menu hands the keyboard back,
// the pointer resting on the menu bar takes nothing, and the editing keys
// work in the fields.
import assert from 'node:assert/strict'
import { test } from 'node:test'
import { startPage, testbed, until, x11 } from './harness.js'

const bed = testbed()
const chooser = `${startPage}?escolher=1`

// The control that has the page's keyboard, named as the cases name it: a
// field or button by its id, the saved row's ABRIR as "linha", its REMOVER
// as "REMOVER"; "nada" when no control has it or the page has no keyboard.
const focused = (page) => page.evaluate(`(() => {
  const el = document.activeElement
  if (!document.hasFocus() || !el || el === document.body) return 'nada'
  if (el.classList.contains('entrar')) return 'linha'
  if (el.classList.contains('tirar')) return 'REMOVER'
  return el.id
})()`)
const field = (page, id) => page.evaluate(`document.getElementById(${JSON.stringify(id)}).value`)

// The application on the start page, showing one saved server, with nothing
// to reopen; the pointer rests over the page, away from the menu bar.
async function withOneServer() {
  const server = await bed.server({
    '/api/papel': { headers: { 'content-type': 'application/json' }, body: '{"papel":"playout"}' },
    '/': '<!doctype html><title>Tela</title><p>tela do servidor</p>',
  })
  const { app, page } = await bed.launch()
  const record = JSON.stringify([{ base: server.origin, papel: 'playout', apelido: 'Estúdio' }])
  await page.evaluate(`localStorage.setItem('orvane-servidores', ${JSON.stringify(record)})`)
  await page.act('location.reload()')
  await until('the saved row to be drawn', () => page.evaluate("document.querySelectorAll('.servidor').length === 1"))
  const display = await bed.display()
  const window = await bed.mainWindow(app)
  await x11.pointerTo(display, window, 600, 400)
  return { server, app, page, display, window }
}

// Where the pointer rests on the first title of the menu bar, "Arquivo".
async function overMenuBar(page, display, window) {
  const { height } = await x11.geometry(display, window)
  const bar = height - (await page.evaluate('innerHeight'))
  return [20, Math.round(bar / 2)]
}

// Steps: keys for xdotool ("Tab", "shift+Tab"), or an object:
//   { type } types text; { menu } presses F10 and waits for the menu to show;
//   { close } presses a key that closes the menu and waits for it to go;
//   { rest: 'menu' } moves the pointer onto the menu bar and leaves it there;
//   { expect } waits for fields to hold the texts it names.
async function play({ app, page, display, window }, steps) {
  const popups = async () => (await x11.windowsOf(display, app.pid)).filter((id) => id !== window)
  for (const step of steps) {
    if (typeof step === 'string') {
      await x11.press(display, step)
    } else if (step.type) {
      await x11.type(display, step.type)
    } else if (step.menu) {
      await x11.press(display, step.menu)
      await until('the menu to show', async () => (await popups()).length === 1)
    } else if (step.close) {
      await x11.press(display, step.close)
      await until('the menu to close', async () => (await popups()).length === 0)
    } else if (step.expect) {
      await until(`the fields to hold ${JSON.stringify(step.expect)}`, async () => {
        for (const [id, text] of Object.entries(step.expect)) if ((await field(page, id)) !== text) return false
        return true
      }, { timeout: 10000 })
    } else if (step.rest === 'menu') {
      const [x, y] = await overMenuBar(page, display, window)
      await x11.pointerTo(display, window, x, y)
    }
  }
}

const cases = [
  { what: 'typing at once reaches the address field', steps: [{ type: '10.0.0.9' }],
    focus: 'endereco', fields: { endereco: '10.0.0.9' } },
  { what: 'Tab goes from the address to the row, then its REMOVER', steps: ['Tab', 'Tab'], focus: 'REMOVER' },
  { what: 'Tab past the last control wraps to the first, Shift+Tab back to the last',
    steps: ['Tab', 'Tab', 'Tab', { type: 'a' }, 'shift+Tab'], focus: 'REMOVER', fields: { apelido: 'a' } },
  { what: 'Shift+Tab from the nickname wraps to REMOVER', steps: ['shift+Tab', 'shift+Tab'], focus: 'REMOVER' },
  { what: 'F10, Escape: typing reaches the field', steps: [{ menu: 'F10' }, { close: 'Escape' }, { type: 'abc' }],
    focus: 'endereco', fields: { endereco: 'abc' } },
  { what: 'F10, Right, Escape from the nickname: typing reaches the nickname',
    steps: ['shift+Tab', { menu: 'F10' }, 'Right', { close: 'Escape' }, { type: 'x' }],
    focus: 'apelido', fields: { apelido: 'x' } },
  { what: 'Edit › Select All from the menu, then typing replaces the field',
    steps: [{ type: 'abc' }, { menu: 'F10' }, 'Right', 'Up', { close: 'Return' }, { type: 'z' }],
    focus: 'endereco', fields: { endereco: 'z' } },
  { what: 'the pointer resting on the menu bar, then typing, reaches the field',
    steps: [{ rest: 'menu' }, { type: 'abc' }], focus: 'endereco', fields: { endereco: 'abc' } },
  // Space on a title that had the keyboard would open "Arquivo" and then run
  // its first entry, "Close Window".
  { what: 'the pointer resting on the menu bar, two Spaces go into the field',
    steps: [{ rest: 'menu' }, { type: 'a' }, 'space', 'space', { type: 'b' }], focus: 'endereco',
    fields: { endereco: 'a  b' } },
  { what: 'Ctrl+Z after typing restores the field, Ctrl+Shift+Z and Ctrl+Y redo',
    steps: [{ type: 'abc' }, 'ctrl+z', { expect: { endereco: '' } }, 'ctrl+shift+z', { expect: { endereco: 'abc' } },
      'ctrl+z', { expect: { endereco: '' } }, 'ctrl+y'],
    focus: 'endereco', fields: { endereco: 'abc' } },
  { what: 'Ctrl+A, Ctrl+X, Ctrl+V move the text to the nickname',
    steps: [{ type: 'abc' }, 'ctrl+a', 'ctrl+x', 'shift+Tab', 'ctrl+v'], focus: 'apelido',
    fields: { endereco: '', apelido: 'abc' } },
]

for (const c of cases) {
  test(c.what, async () => {
    const bedState = await withOneServer()
    const { page, app } = bedState
    await until('the address field to have the keyboard', async () => (await focused(page)) === 'endereco')
    await play(bedState, c.steps)
    const want = { focus: c.focus, fields: c.fields }
    const seen = async () => ({
      focus: c.focus && await focused(page),
      fields: c.fields && Object.fromEntries(await Promise.all(Object.keys(c.fields).map(async (id) => [id, await field(page, id)]))),
    })
    await until('the keys to have their effect', async () => {
      const now = await seen()
      return JSON.stringify(now) === JSON.stringify(want)
    }, { timeout: 10000 }).catch(async (error) => {
      assert.deepEqual(await seen(), want, error.message)
    })
    assert.ok(app.running, 'the application ended')
  })
}

// A server's page has no wrap of its own: past its last control the keyboard
// stops on the window, and the next Tab brings it back into the page.
test("on a server's screen the keyboard comes back into the page past either end", async () => {
  const { server, page, display } = await withOneServer()
  server.routes['/tela'] = '<!doctype html><title>Tela</title><input id="a"><input id="b">'
  await page.act(`location.href = ${JSON.stringify(server.url('/tela'))}`)
  await page.waitForAddress("the server's screen", (a) => a === server.url('/tela'))
  await until('the screen to finish loading', async () => (await page.evaluate('document.readyState')) === 'complete')
  await page.evaluate("document.getElementById('b').focus()")
  for (const [keys, from, to] of [['Tab', 'b', 'a'], ['shift+Tab', 'a', 'b']]) {
    await page.evaluate(`document.getElementById('${from}').focus()`)
    await x11.press(display, keys)
    await x11.press(display, keys)
    await until(`${keys} twice to go from ${from} to ${to}`, async () => (await focused(page)) === to)
    await x11.type(display, to)
    await until(`the typing to reach ${to}`, async () => (await field(page, to)).endsWith(to))
  }
})

test('the saved row opens with Enter, and with Space', async () => {
  for (const key of ['Return', 'space']) {
    const { server, page, display } = await withOneServer()
    await until('the address field to have the keyboard', async () => (await focused(page)) === 'endereco')
    await x11.press(display, 'Tab')
    await until('the row to have the keyboard', async () => (await focused(page)) === 'linha')
    await x11.press(display, key)
    await page.waitForAddress(`the server's screen after ${key}`, (a) => a === server.url('/'))
  }
})

test('the page keeps Ctrl+Z when it takes the key itself', async () => {
  const state = await withOneServer()
  const { page, display } = state
  await page.evaluate("void addEventListener('keydown', (e) => { if (e.ctrlKey && e.code === 'KeyZ') e.preventDefault() })")
  await x11.type(display, 'abc')
  await until('the typing to arrive', async () => (await field(page, 'endereco')) === 'abc')
  await x11.press(display, 'ctrl+z')
  // A key sent after it proves that it has been handled.
  await x11.type(display, 'd')
  await until('the key after it to arrive', async () => (await field(page, 'endereco')).endsWith('d'))
  assert.equal(await field(page, 'endereco'), 'abcd')
})

test('"Trocar de servidor…" brings the chooser with the keyboard in the address field, by key and from the menu', async () => {
  const { server, page, display, app, window } = await withOneServer()
  const toScreen = async () => {
    await page.act(`location.href = ${JSON.stringify(server.url('/'))}`)
    await page.waitForAddress("the server's screen", (a) => a === server.url('/'))
  }
  for (const steps of [['ctrl+shift+l'], [{ menu: 'F10' }, 'Left', { close: 'Return' }]]) {
    await toScreen()
    await play({ app, page, display, window }, steps)
    await page.waitForAddress('the chooser', (a) => a === chooser)
    await until('the address field to have the keyboard', async () => (await focused(page)) === 'endereco')
    await x11.type(display, '10.1.1.1')
    await until('the typed address to arrive', async () => (await field(page, 'endereco')) === '10.1.1.1')
  }
})
