// Pages that are not the local origin's: a server's screen in the main
// window, a server's frame inside the start page. The bridge must refuse them
// everything, and they must not reach the local origin at all.
import assert from 'node:assert/strict'
import { test } from 'node:test'
import { isLocal, localOrigin, startPage, testbed, until, x11 } from './harness.js'

const bed = testbed()
const acl = (name) => `Command ${name} not allowed by ACL`
const quoted = JSON.stringify

// Opens `path` of `server` in the main window from the start page.
async function openRemote(page, server, path) {
  await page.act(`location.href = ${quoted(server.url(path))}`)
  await page.waitForAddress(`the window to show ${path}`, (address) => address === server.url(path))
}

test('a server page in the main window is refused every call, commands and shell operations alike', async () => {
  const server = await bed.server({
    '/tela': '<title>tela</title><p>tela do servidor</p>',
    '/api/papel': { headers: { 'content-type': 'application/json' }, body: '{"papel":"playout"}' },
  })
  const { app, page } = await bed.launch()
  await openRemote(page, server, '/tela')

  const calls = [
    ['produto', undefined],
    ['testar_servidor', { endereco: server.origin }],
    ['core:app:name', undefined],
    ['core:window:title', undefined],
    ['core:window:close', undefined],
  ]
  for (const [name, args] of calls) {
    const outcome = await page.evaluate(`shell.invoke(${quoted(name)}, ${quoted(args ?? {})}).then(
      (value) => ({ resolved: value }), (reason) => ({ rejected: reason }))`)
    assert.deepEqual(outcome, { rejected: acl(name) }, name)
  }
  // The only way to the native side is a handler of the bridge's own world.
  assert.equal(await page.evaluate('typeof window.webkit?.messageHandlers?.shell'), 'undefined')
  assert.deepEqual(server.requestsTo('/api/papel'), [], 'the refused probe reached the server')
  assert.ok(app.running)
  assert.equal(await page.evaluate('location.href'), server.url('/tela'))

  // The same probe from the start page does reach the server.
  await page.act('history.back()')
  await page.waitForAddress('the start page again', isLocal)
  assert.deepEqual(await page.evaluate(`shell.invoke('testar_servidor', { endereco: ${quoted(server.origin)} })`),
    { base: server.origin, papel: 'playout' })
  assert.equal(server.requestsTo('/api/papel').length, 1)
})

test('a server page can neither load nor fetch the local origin, nor navigate or open a window on it', async () => {
  const server = await bed.server({ '/tela': '<title>tela</title><p>tela do servidor</p>' })
  const { page } = await bed.launch()
  await openRemote(page, server, '/tela')

  assert.match(await page.evaluate(`fetch(${quoted(startPage)}).then(() => 'lida', (e) => String(e))`), /TypeError/)
  assert.equal(await page.evaluate(`new Promise((resolve) => {
    const image = new Image()
    image.onload = () => resolve('carregada')
    image.onerror = () => resolve('recusada')
    image.src = ${quoted(`${localOrigin}/marcas/logo-playout.png`)}
  })`), 'recusada')

  // The engine says when it refuses a navigation; after that nothing loads.
  await page.send('Console.enable')
  const refused = (address) => (event) => event.method === 'Console.messageAdded' &&
    /not allowed to load local resource/i.test(event.params.message.text) &&
    event.params.message.text.includes(address)
  const byScript = `${startPage}?escolher=1`
  await page.act(`location.href = ${quoted(byScript)}`)
  await page.waitForEvent('the engine to refuse the navigation by script', refused(byScript))
  const byLink = `${startPage}?escolher=2`
  await page.act(`Object.assign(document.createElement('a'), { href: ${quoted(byLink)} }).click()`)
  await page.waitForEvent('the engine to refuse the navigation by a link', refused(byLink))
  assert.equal(await page.evaluate('location.href'), server.url('/tela'))

  // A window it opens on the local origin stays blank, if it opens at all:
  // while blank it has the opener's origin, so the opener can read its
  // address. The engine says nothing here, so this looks for three seconds.
  assert.equal(await page.evaluate(`new Promise((resolve) => {
    const opened = window.open(${quoted(`${startPage}?escolher=3`)})
    if (!opened) return resolve('about:blank')
    const since = Date.now()
    const look = () => {
      let address
      try { address = opened.location.href } catch (e) { return resolve('inacessível: ' + e.name) }
      if (address !== 'about:blank' || Date.now() - since > 3000) return resolve(address)
      setTimeout(look, 50)
    }
    look()
  })`), 'about:blank')
})

test('a server frame inside the start page is refused and cannot reach the start page', async () => {
  const server = await bed.server({
    '/quadro': `<script>
      const report = (text) => fetch('/resultado', { method: 'POST', body: text })
      shell.invoke('produto').then((v) => report('aceita:' + v), (e) => report('recusada:' + e))
      try {
        parent.shell.invoke('produto').then((v) => report('pai aceita:' + v), (e) => report('pai recusada:' + e))
      } catch (e) {
        report('pai inacessível:' + e.name)
      }
    </script>`,
  })
  const { page } = await bed.launch()
  await page.evaluate(`(() => {
    const frame = document.createElement('iframe')
    frame.src = ${quoted(server.url('/quadro'))}
    document.body.append(frame)
  })()`)
  const reports = await until('the frame to report both calls', () => {
    const bodies = server.requestsTo('/resultado').map((r) => r.body)
    return bodies.length >= 2 && bodies.sort()
  })
  assert.deepEqual(reports, ['pai inacessível:SecurityError', `recusada:${acl('produto')}`])
  assert.equal(await page.evaluate("shell.invoke('produto')"), 'playout')
})

// Hands a call to whatever relay the page has, as the page object does, and
// says whether one took it: only a relay cancels the event.
const relayProbe = `window.dispatchEvent(new CustomEvent('shell:request', {
  detail: JSON.stringify({ id: -1, cmd: 'produto', args: {} }), cancelable: true })) ? 'sem relé' : 'relé'`

test('no relay reaches into a server page or a frame: their calls stop in the page itself', async () => {
  const server = await bed.server({
    '/tela': '<title>tela</title><p>tela do servidor</p>',
    '/quadro': `<script>fetch('/resultado', { method: 'POST', body: ${relayProbe} })</script>`,
  })
  const { page } = await bed.launch()
  // The probe sees a relay where there is one: in the start page's top frame.
  assert.equal(await page.evaluate(relayProbe), 'relé')
  await page.evaluate(`(() => {
    const frame = document.createElement('iframe')
    frame.src = ${quoted(server.url('/quadro'))}
    document.body.append(frame)
  })()`)
  const framed = await until('the frame to report', () => server.requestsTo('/resultado')[0]?.body)
  assert.equal(framed, 'sem relé', 'a server frame inside the start page')

  await openRemote(page, server, '/tela')
  assert.equal(await page.evaluate(relayProbe), 'sem relé', 'a server page in the main window')
})

// A page that calls the bridge without pause and reports every outcome to its
// server. With `goBackAfter`, it goes back to the start page after that many
// calls while it keeps calling, and does the same again when brought back
// from the history.
const loopingPage = (goBackAfter = Infinity) => `<!doctype html><title>laço</title><script>
  const visit = new URLSearchParams(location.search).get('volta')
  const outcomes = []
  let made = 0
  let leaving = false
  let shown = 0
  const report = () => {
    if (!outcomes.length) return
    navigator.sendBeacon('/resultado', JSON.stringify({ visit, shown, outcomes: outcomes.splice(0) }))
  }
  function burst() {
    for (let i = 0; i < 25; ++i) {
      ++made
      shell.invoke('produto').then((v) => outcomes.push('aceita:' + JSON.stringify(v)), (e) => outcomes.push(String(e)))
      if (window.webkit?.messageHandlers?.shell) outcomes.push('manipulador nativo visível')
    }
    if (made >= ${goBackAfter} && !leaving) {
      leaving = true
      report()
      history.back()
    }
    setTimeout(burst, 0)
  }
  addEventListener('pageshow', () => { ++shown; made = 0; leaving = false })
  addEventListener('pagehide', report)
  setInterval(report, 20)
  burst()
</script>`

const reportsOf = (server) => server.requestsTo('/resultado').map((r) => JSON.parse(r.body))

function assertAllRefused(t, server, atLeast) {
  const reports = reportsOf(server)
  const outcomes = reports.flatMap((r) => r.outcomes)
  const restored = reports.filter((r) => r.shown > 1).length
  t.diagnostic(`${outcomes.length} outcomes in ${reports.length} reports, ${restored} from restored pages`)
  assert.deepEqual(outcomes.filter((o) => o !== acl('produto')), [], 'calls of the server page that were not refused')
  assert.ok(outcomes.length >= atLeast, `only ${outcomes.length} outcomes reported`)
}

async function backAtStart(page, what, matches = isLocal) {
  await page.waitForAddress(what, matches)
  assert.equal(await page.evaluate("shell.invoke('produto')"), 'playout')
}

test('a server page calling in a loop while it goes back to the start page never gets an answer', async (t) => {
  const server = await bed.server({ '/laco': loopingPage(200) })
  const { page } = await bed.launch()
  const reports = () => reportsOf(server)

  const visits = ['1', '2', '3']
  for (const visit of visits) {
    await page.act(`location.href = ${quoted(server.url(`/laco?volta=${visit}`))}`)
    await until(`visit ${visit} to report`, () => reports().some((r) => r.visit === visit))
    await backAtStart(page, `visit ${visit} to go back to the start page`)
    // Forward again: the engine restores the page from its cache or loads it
    // anew; either way it loops and goes back once more.
    const before = reports().length
    await page.act('history.forward()')
    await until(`visit ${visit} to report again`, () => reports().slice(before).some((r) => r.visit === visit))
    await backAtStart(page, `visit ${visit} to go back once more`)
  }
  // At least most of the 200 calls of each showing before it went back.
  assertAllRefused(t, server, 150 * visits.length * 2)
})

test('a server page calling in a loop while the menu brings back the start page never gets an answer', async (t) => {
  const server = await bed.server({ '/laco': loopingPage() })
  const { app, page } = await bed.launch()
  const window = await bed.mainWindow(app)
  const display = await bed.display()

  const visits = ['1', '2', '3']
  for (const visit of visits) {
    await page.act(`location.href = ${quoted(server.url(`/laco?volta=${visit}`))}`)
    await until(`visit ${visit} to be calling`, () =>
      reportsOf(server).filter((r) => r.visit === visit).length >= 2)
    // "Trocar de servidor…": the native side loads the start page.
    await x11.key(display, window, 'ctrl+shift+l')
    await backAtStart(page, `visit ${visit} to give way to the start page`,
      (address) => address === `${startPage}?escolher=1`)
  }
  assertAllRefused(t, server, 50 * visits.length)
})
