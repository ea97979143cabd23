// The server the check asks is the server the window opens: an address that
// the two would read apart is refused on the start page with a message, and
// nothing is saved or opened.
import assert from 'node:assert/strict'
import { test } from 'node:test'
import { testbed, until } from './harness.js'
import { saveThroughThePage } from './lib/saving.js'

const bed = testbed()
const papel = (role) => ({ headers: { 'content-type': 'application/json' }, body: `{"papel":"${role}"}` })

// Two servers: a playout server, and an ingest server that the check of a
// playout build refuses when it is asked itself.
async function twoServers() {
  const playout = await bed.server({ '/api/papel': papel('playout'), '/': '<title>playout</title>' })
  const ingest = await bed.server({ '/api/papel': papel('ingest'), '/': '<title>ingest</title>' })
  return { playout, ingest, port: (s) => new URL(s.origin).port }
}

const rows = [
  { name: 'a plain address', address: ({ playout, port }) => `127.0.0.1:${port(playout)}`, opens: 'playout' },
  { name: 'a scheme in capitals and slashes', address: ({ playout, port }) => `HTTP://127.0.0.1:${port(playout)}//`, opens: 'playout' },
  {
    name: 'a backslash before an @',
    address: ({ playout, ingest, port }) => `127.0.0.1:${port(ingest)}\\@127.0.0.1:${port(playout)}`,
    refusal: 'O endereço tem uma barra invertida (\\). Use a barra comum (/).',
  },
  {
    name: 'an IPv6 zone',
    address: ({ playout, port }) => `[::1%25lo]:${port(playout)}`,
    refusal: 'O endereço IPv6 não pode levar a zona da placa de rede (%). Use um endereço sem zona ou o nome do servidor.',
  },
  {
    name: 'a user name and password',
    address: ({ playout, port }) => `operador:senha@127.0.0.1:${port(playout)}`,
    refusal: 'O endereço não pode levar usuário e senha. Digite só o endereço do servidor: ele mesmo pede o login, se precisar.',
  },
]

for (const row of rows) {
  test(`${row.name}: ${row.opens ? `the window opens the ${row.opens} server it checked` : 'refused with a message'}`, async () => {
    const servers = await twoServers()
    const { page } = await bed.launch()
    await saveThroughThePage(page, { origin: row.address(servers) }, 'estúdio')
    if (row.opens) {
      const opened = servers[row.opens]
      await page.waitForAddress('the checked server', (a) => a === opened.url('/'))
      assert.equal(opened.requestsTo('/api/papel').length, 2)
    } else {
      const message = await until('the message', () => page.evaluate("document.getElementById('msg').textContent || null"))
      assert.equal(message, row.refusal)
      assert.equal(await page.evaluate("localStorage.getItem('orvane-servidores')"), null)
    }
    const other = row.opens === 'playout' ? servers.ingest : servers.playout
    assert.equal(other.requests.length, 0, 'a server the window did not open was asked')
    if (!row.opens) assert.equal(servers.ingest.requests.length + servers.playout.requests.length, 0)
  })
}
