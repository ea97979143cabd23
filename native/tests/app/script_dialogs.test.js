// A page's alert(), confirm() and prompt() are asked over the page, in the
// operator's language and by keyboard: Enter answers yes with what was
// typed, Escape answers no.
import assert from 'node:assert/strict'
import { test } from 'node:test'
import { testbed, until, x11 } from './harness.js'
import { openScreen } from './lib/screen.js'

const bed = testbed()

const cases = [
  { name: 'prompt() takes what was typed over its default', ask: 'prompt("Nome?", "padrão")', keys: ['ctrl+a', 'BackSpace', 'e', 's', 't', 'uacute', 'd', 'i', 'o', 'Return'], answer: 'estúdio' },
  { name: 'prompt() answered by Escape is null', ask: 'prompt("Nome?", "padrão")', keys: ['Escape'], answer: null },
  { name: 'confirm() answered by Enter is true', ask: 'confirm("Continuar?")', keys: ['Return'], answer: true },
  { name: 'confirm() answered by Escape is false', ask: 'confirm("Continuar?")', keys: ['Escape'], answer: false },
  { name: 'alert() answered by Enter lets the page go on', ask: 'alert("Aviso")', keys: ['Return'], answer: undefined },
]

for (const { name, ask, keys, answer } of cases) {
  test(name, async () => {
    const { app, page } = await bed.launch()
    const server = await bed.server({ '/tela': '<!doctype html><title>Tela</title><p>tela</p>' })
    await openScreen(page, server.url('/tela'))
    const display = await bed.display()
    const window = await bed.mainWindow(app)
    await page.act(`window.resposta = ${ask}; window.respondeu = true`)
    // The dialog holds the page's script: it answers nothing until then.
    await until('the dialog to hold the page', async () =>
      page.evaluate('1', { timeout: 500 }).then(() => false, () => true))
    for (const k of keys) await x11.key(display, window, k)
    await until('the page to go on', () => page.evaluate('window.respondeu === true'), { timeout: 10000 })
    assert.equal(await page.evaluate('window.resposta'), answer)
  })
}

test('leaving a page that asks first: Escape stays, Enter leaves', async () => {
  const server = await bed.server({
    '/tela': `<!doctype html><title>Tela</title><p id="p" style="height: 300px">tela</p>
      <script>onbeforeunload = (e) => { e.preventDefault(); return 'x' }</script>`,
    '/outra': '<!doctype html><title>outra</title>',
  })
  const { app, page } = await bed.launch()
  await openScreen(page, server.url('/tela'))
  const display = await bed.display()
  const window = await bed.mainWindow(app)
  // The engine asks only on a page the operator has used.
  await bed.clickOn(window, page, '#p')
  const leave = () => page.act(`location.href = ${JSON.stringify(server.url('/outra'))}`)
  const held = () => until('the question to hold the page', async () =>
    page.evaluate('1', { timeout: 500 }).then(() => false, () => true))

  await leave()
  await held()
  await x11.key(display, window, 'Escape')
  await until('the page to go on', async () => (await page.evaluate('location.href')) === server.url('/tela'))
  assert.equal(server.requestsTo('/outra').length, 0)

  await leave()
  await held()
  await x11.key(display, window, 'Return')
  await page.waitForAddress('the other page', (a) => a === server.url('/outra'))
})
