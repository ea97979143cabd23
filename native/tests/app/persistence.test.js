// What survives a restart: the start page's local storage and the servers'
// persistent cookies, per user (per home), in the data directory.
import assert from 'node:assert/strict'
import { existsSync } from 'node:fs'
import path from 'node:path'
import { test } from 'node:test'
import { makeHome, testbed } from './harness.js'
import { product } from './lib/product.js'

const bed = testbed()

test('local storage of the start page survives a restart of the same user, and no other user sees it', async () => {
  const home = await makeHome()
  const first = await bed.launch({ home })
  assert.equal(await first.page.evaluate("localStorage.getItem('orvane-ultimo')"), null)
  await first.page.evaluate("localStorage.setItem('orvane-ultimo', 'x')")
  await bed.quit(first.app)
  assert.ok(existsSync(path.join(home.XDG_DATA_HOME, product.identifier)), 'no data directory')

  const again = await bed.launch({ home })
  assert.equal(await again.page.evaluate("localStorage.getItem('orvane-ultimo')"), 'x')
  const other = await bed.launch()
  assert.equal(await other.page.evaluate("localStorage.getItem('orvane-ultimo')"), null)
})

test("a server's persistent cookie comes back after a restart; its session cookie does not", async () => {
  const server = await bed.server({
    '/entrar': {
      headers: { 'set-cookie': ['sessao=abc123; Max-Age=86400; Path=/', 'temporario=1; Path=/'] },
      body: '<title>entrou</title>',
    },
    '/tela': '<title>tela</title>',
  })
  const cookiesOf = (record) => record.headers.cookie ?? ''
  const visit = async (page, path) => {
    const before = server.requestsTo(path).length
    await page.act(`location.href = ${JSON.stringify(server.url(path))}`)
    await page.waitForAddress(`the window to show ${path}`, (a) => a === server.url(path))
    return server.requestsTo(path)[before]
  }

  const home = await makeHome()
  const first = await bed.launch({ home })
  await visit(first.page, '/entrar')
  assert.equal(cookiesOf(await visit(first.page, '/tela')), 'sessao=abc123; temporario=1')
  await bed.quit(first.app)

  const again = await bed.launch({ home })
  assert.equal(cookiesOf(await visit(again.page, '/tela')), 'sessao=abc123')
  const other = await bed.launch()
  assert.equal(cookiesOf(await visit(other.page, '/tela')), '')
})
