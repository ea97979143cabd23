// Where the engine has nothing to show for an address, the window shows the
// shell's own page in pt-BR instead of the engine's English one, whatever
// the locale; the shell's pages take the product's colour.
import assert from 'node:assert/strict'
import { test } from 'node:test'
import { testbed, until } from './harness.js'
import { openScreen } from './lib/screen.js'

const bed = testbed()

for (const LANG of ['C', 'C.UTF-8', 'en_US.UTF-8', 'pt_BR.UTF-8']) {
  test(`under LANG=${LANG} about:gpu and an unknown about: page show the program's page`, async () => {
    const server = await bed.server({ '/tela': '<title>tela</title>' })
    const { page } = await bed.launch({ extraEnv: { LANG } })
    await openScreen(page, server.url('/tela'))
    for (const address of ['about:gpu', 'about:nada<b>x</b>']) {
      await page.act(`location.href = ${JSON.stringify(address)}`)
      const shown = await until(`the page for ${address}`, async () => {
        const seen = await page.evaluate(`({ title: document.title, text: document.body?.innerText ?? '', bold: document.querySelectorAll('b').length })`)
        return seen.title === 'Esta página não abre' && seen
      })
      assert.match(shown.text, /^Esta página não abre\n+O endereço about:\S+ não abre nesta janela\.$/)
      assert.equal(shown.bold, 0, 'the address is text, never markup')
      await page.act('history.back()')
      await page.waitForAddress('the screen again', (a) => a === server.url('/tela'))
    }
  })
}

test("the recovery page's button takes the product's colour", async () => {
  const gone = await bed.server({})
  const address = gone.url('/tela')
  await gone.stop()
  const { page } = await bed.launch()
  await page.act(`location.href = ${JSON.stringify(address)}`)
  const colour = await until('the recovery page', async () =>
    page.evaluate("document.getElementById('agora') && getComputedStyle(document.getElementById('agora')).backgroundColor"))
  assert.equal(colour, 'rgb(34, 166, 77)')
})
