// A page of another site than the server a window was opened for is never
// called the server: when it does not answer, its window's recovery page
// says that this address does not answer, and names it. (The rule for the
// windows that a server's pages open is walked in the unit tables.)
import assert from 'node:assert/strict'
import { test } from 'node:test'
import { testbed, until } from './harness.js'
import { openScreen } from './lib/screen.js'

const bed = testbed()

// An address of another site that refuses, as a stopped server does.
async function silentSite() {
  const gone = await bed.server({})
  const address = gone.url('/noticias')
  await gone.stop()
  return address
}

const shown = (page) => page.evaluate(`({
  title: document.title,
  address: document.getElementById('endereco')?.textContent ?? null,
})`, { timeout: 5000 })

const pageOf = (page, address, title) => until(`the recovery page for ${address}`, async () => {
  const now = await shown(page).catch(() => null)
  return now?.address === address && now.title === title && now
}, { timeout: 15000, interval: 200 })

test('another site that does not answer in the window of a server is named and not called the server', async () => {
  const outside = await silentSite()
  const server = await bed.server({ '/tela': '<!doctype html><title>Tela</title>' })
  const { page } = await bed.launch()
  await openScreen(page, server.url('/tela'))

  await page.act(`location.href = ${JSON.stringify(outside)}`)
  assert.deepEqual(await pageOf(page, outside, 'Endereço sem resposta'), { title: 'Endereço sem resposta', address: outside })

  // The server itself is still the server.
  await server.stop()
  await page.act(`location.href = ${JSON.stringify(server.url('/tela'))}`)
  assert.deepEqual(await pageOf(page, server.url('/tela'), 'Servidor fora do ar'),
    { title: 'Servidor fora do ar', address: server.url('/tela') })
})
