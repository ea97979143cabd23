// Links that name a target, clicked as a user clicks them: a named target
// and "_blank" reach one window per path, modified clicks are left to the
// engine, and the browser's own target names stay in their window.
import assert from 'node:assert/strict'
import { test } from 'node:test'
import { connectPage, testbed, until, x11 } from './harness.js'

const bed = testbed()
const quoted = JSON.stringify

// What happened to each click once the page's own listeners had it: the
// page-initialisation script listens before them, in the capture phase.
const linksPage = `<!doctype html><title>links</title>
<style>a { display: block; padding: 16px; font-size: 24px }</style>
<a id="nomeado" target="relatorio" href="/relatorios/diario?de=nome">nomeado</a>
<a id="novo" target="_blank" href="/relatorios/diario?de=blank">novo</a>
<a id="self" target="_self" href="/destino?de=self">self</a>
<a id="top" target="_top" href="/destino?de=top">top</a>
<a id="parent" target="_parent" href="/destino?de=parent">parent</a>
<iframe src="/quadro"></iframe>
<script>
  window.cliques = []
  const note = (e) => cliques.push({ type: e.type, button: e.button, ctrl: e.ctrlKey, prevented: e.defaultPrevented })
  document.addEventListener('click', note)
  document.addEventListener('auxclick', note)
</script>`

const framePage = `<!doctype html><title>quadro</title>
<a id="self" target="_self" href="/destino?de=quadro-self">self</a>
<a id="top" target="_top" href="/destino?de=quadro-top">top</a>
<a id="parent" target="_parent" href="/destino?de=quadro-parent">parent</a>`

async function linksServer() {
  return bed.server({
    '/links': linksPage,
    '/quadro': framePage,
    '/relatorios/diario': '<!doctype html><title>diário</title><p>diário</p>',
    '/destino': '<!doctype html><title>destino</title>',
  })
}

async function showLinks(page, server) {
  await page.act(`location.href = ${quoted(server.url('/links'))}`)
  await page.waitForAddress('the page of links', (a) => a === server.url('/links'))
  await until('the page and its frame to load', () => page.evaluate(
    "document.readyState === 'complete' && frames[0]?.document.readyState === 'complete' && !!frames[0].document.getElementById('top')"))
}

async function windowsBeside(app, main) {
  return (await x11.windowsOf(await bed.display(), app.pid)).filter((id) => id !== main)
}

test('a link with a target name and a "_blank" link to the same path reach one window', async () => {
  const server = await linksServer()
  const { app, page } = await bed.launch()
  const main = await bed.mainWindow(app)
  await showLinks(page, server)

  await bed.clickOn(main, page, '#nomeado')
  const shared = await connectPage(app.inspectorPort, {
    matches: (a) => a === server.url('/relatorios/diario?de=nome'), what: 'the window of the named link',
  })
  bed.own(async () => shared.close())
  const [opened] = await until('the new window to show', async () => {
    const found = await windowsBeside(app, main)
    return found.length === 1 && found
  })
  assert.deepEqual(await shared.evaluate('({ width: innerWidth, height: innerHeight })'), { width: 1600, height: 950 })

  await bed.clickOn(main, page, '#novo')
  await shared.waitForAddress('the same window to show the "_blank" link',
    (a) => a === server.url('/relatorios/diario?de=blank'))
  assert.deepEqual(await windowsBeside(app, main), [opened])
  assert.equal(await page.evaluate('location.href'), server.url('/links'))
  // The named link's click was the script's to turn into a request; the
  // "_blank" link kept the engine's own way to the same handler.
  assert.deepEqual(await page.evaluate('cliques'), [
    { type: 'click', button: 0, ctrl: false, prevented: true },
    { type: 'click', button: 0, ctrl: false, prevented: false },
  ])
})

test('Ctrl-click and middle click on a link with a target name are left to the engine', async () => {
  const server = await linksServer()
  const { app, page } = await bed.launch()
  const main = await bed.mainWindow(app)
  await showLinks(page, server)
  const asked = () => server.requestsTo('/relatorios/diario').map((r) => r.query)

  await bed.clickOn(main, page, '#nomeado', { hold: ['ctrl'] })
  await until('the engine to make something of the Ctrl-click', () => asked().length === 1)
  await bed.clickOn(main, page, '#nomeado', { button: 2 })
  await until('the engine to make something of the middle click', () => asked().length === 2)

  // The script let both pass; the engine's own answer to each is a request
  // for a new window, which only the handler meets: one window, labelled
  // by the path, navigated again by the second click.
  assert.deepEqual(await page.evaluate('cliques'), [
    { type: 'click', button: 0, ctrl: true, prevented: false },
    { type: 'auxclick', button: 1, ctrl: false, prevented: false },
  ])
  assert.deepEqual(asked(), ['?de=nome', '?de=nome'])
  assert.equal((await windowsBeside(app, main)).length, 1)
  assert.equal(await page.evaluate(`window.open(${quoted(server.url('/relatorios/diario'))}, 'outro') === null`), true,
    'the window is not the one that the path labels')
  assert.equal(await page.evaluate('location.href'), server.url('/links'))
})

test('"_self", "_top" and "_parent" navigate the window or frame as in a browser', async () => {
  const server = await linksServer()
  const { app, page } = await bed.launch()
  const main = await bed.mainWindow(app)
  const cases = [
    // where the link is, its target, the address the window then shows
    ['window', 'self', '/destino?de=self'],
    ['window', 'top', '/destino?de=top'],
    ['window', 'parent', '/destino?de=parent'],
    ['frame', 'self', '/links'],
    ['frame', 'top', '/destino?de=quadro-top'],
    ['frame', 'parent', '/destino?de=quadro-parent'],
  ]
  for (const [where, target, shown] of cases) {
    const what = `a "_${target}" link in the ${where}`
    await showLinks(page, server)
    if (where === 'window') await bed.clickOn(main, page, `#${target}`)
    else await page.act(`frames[0].document.getElementById('${target}').click()`)
    const query = where === 'window' ? `?de=${target}` : `?de=quadro-${target}`
    await server.waitForRequest(`the request of ${what}`, (r) => r.path === '/destino' && r.query === query)
    await page.waitForAddress(`the window to show ${shown} after ${what}`, (a) => a === server.url(shown))
    if (where === 'frame' && target === 'self')
      await until('the frame to show its link', () =>
        page.evaluate(`frames[0].location.href === ${quoted(server.url('/destino?de=quadro-self'))}`))
  }
  assert.deepEqual(await windowsBeside(app, main), [], 'a link opened a window')
})
