// A station that boots before its server: the last server is down at start,
// the chooser keeps checking it, and the screen comes on air by itself once
// the server is back.
import assert from 'node:assert/strict'
import { test } from 'node:test'
import { makeHome, startPage, testbed, until, x11 } from './harness.js'

const bed = testbed()
const screenTitle = 'Tela do Playout'

const routes = {
  '/api/papel': { headers: { 'content-type': 'application/json' }, body: '{"papel":"playout"}' },
  '/': `<!doctype html><title>${screenTitle}</title><p>tela</p>`,
}

// A home whose last server is `server`, saved by the start page itself.
async function savedHome(server) {
  const home = await makeHome()
  const { app, page } = await bed.launch({ home })
  const list = JSON.stringify([{ base: server.origin, papel: 'playout', apelido: 'Playout A' }])
  await page.evaluate(`localStorage.setItem('orvane-servidores', ${JSON.stringify(list)}),
    localStorage.setItem('orvane-ultimo', ${JSON.stringify(server.origin)})`)
  await bed.quit(app)
  return home
}

const below = (page) => page.evaluate(`(() => {
  const line = document.getElementById('religar')
  return { message: document.getElementById('msg').textContent, shown: !line.hidden, text: line.textContent }
})()`)

test('a server that is down at start and comes back later goes on air by itself', async (t) => {
  const first = await bed.server(routes)
  const port = Number(new URL(first.origin).port)
  const home = await savedHome(first)
  await first.stop()

  const { app, page } = await bed.launch({ home })
  const refused = 'Playout A: O servidor não respondeu (io: Connection refused (os error 111)).'
  const counting = await until('the countdown below the message', async () => {
    const now = await below(page)
    return now.shown && /^Tentando de novo em \d+ segundos?\.$/.test(now.text) && now.message === refused && now
  })
  assert.match(counting.text, /em [12] segundos?\./)
  // Two failures, so the third check waits its 4 s.
  await until('the second pause', async () => /em [34] segundos\./.test((await below(page)).text), { timeout: 10000 })

  const back = await bed.server(routes, { port })
  const returned = Date.now()
  await page.waitForAddress("the server's screen", (address) => address === back.url('/'), { timeout: 15000 })
  const onAir = Date.now() - returned
  t.diagnostic(`from the server's return to its screen: ${onAir} ms`)
  assert.deepEqual(back.requests.map((r) => r.path), ['/api/papel', '/'])
  assert.equal(await page.evaluate('document.title'), screenTitle)
  await until('the window to take the title of the screen', async () =>
    (await x11.title(await bed.display(), await bed.mainWindow(app))) === screenTitle)
})

test('typing on the chooser stops the checking: the server that comes back is not opened', async () => {
  const first = await bed.server(routes)
  const port = Number(new URL(first.origin).port)
  const home = await savedHome(first)
  await first.stop()

  const { app, page } = await bed.launch({ home })
  await until('the countdown', async () => (await below(page)).shown)
  const window = await bed.mainWindow(app)
  await bed.clickOn(window, page, '#endereco')
  await until('the address field to have the focus', () => page.evaluate("document.activeElement.id === 'endereco'"))
  await x11.type(await bed.display(), '10')
  await until('the countdown to go', async () => !(await below(page)).shown)

  const back = await bed.server(routes, { port })
  // Longer than the first two pauses and their checks together.
  await new Promise((resolve) => setTimeout(resolve, 9000))
  assert.deepEqual(back.requests, [])
  assert.equal(await page.evaluate('location.href'), startPage)
})
