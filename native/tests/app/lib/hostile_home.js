// A home whose start page reopens a hostile server at every start, for the
// tests of what the operator can still do against it: the ways back to the
// chooser, and the chooser found again once it is back.
import assert from 'node:assert/strict'
import { makeHome } from './app.js'
import { connectPage } from './inspector.js'
import { localOrigin } from './local_origin.js'
import { throughMenu } from './menu_bar.js'
import { until } from './wait.js'
import { key } from './x11.js'

export const papel = { headers: { 'content-type': 'application/json' }, body: '{"papel":"playout"}' }
const quoted = JSON.stringify

// A good playout server, and a playout server whose screen runs `script`;
// the bed stops both.
export async function hostileAndGood(bed, script) {
  const good = await bed.server({ '/api/papel': papel, '/': '<title>bom</title>' })
  const hostile = await bed.server({
    '/api/papel': papel,
    '/': `<!doctype html><title>hostil</title><script>${script}</script>`,
  })
  return { good, hostile }
}

// A home whose start page has saved `good` and `hostile`, and opened the
// hostile one last, so that every start reopens it; and the saved list.
export async function homeWithHostileLast(bed, hostile, good) {
  const home = await makeHome()
  const { app, page } = await bed.launch({ home })
  const saved = [good, hostile].map((s, i) => ({ base: s.origin, papel: 'playout', apelido: `servidor ${i}` }))
  await page.evaluate(`localStorage.setItem('orvane-servidores', ${quoted(quoted(saved))})`)
  await page.evaluate(`localStorage.setItem('orvane-ultimo', ${quoted(hostile.origin)})`)
  await bed.quit(app)
  return { home, saved }
}

// The start page of `page` lists exactly `saved`, as stored.
export async function assertNothingLost(page, saved) {
  assert.deepEqual(JSON.parse(await page.evaluate("localStorage.getItem('orvane-servidores')")), saved)
  assert.equal(await page.evaluate("document.querySelectorAll('#lista .servidor').length"), saved.length)
}

export const chooser = `${localOrigin}/index.html?escolher=1`

// What the operator does to get away from the page, on a running
// application as bed.start gives it with its display and main window.
export const operatorActions = {
  'menu key': async ({ display, window }) => key(display, window, 'ctrl+shift+l'),
  'menu bar': async ({ display, app, window }) => throughMenu(display, app, window, -1, 'Return'),
}

// The main window's page once the chooser is back in it. The engine's
// inspector loses a view whose renderer was ended: the chooser is found
// again by a new connection, which the bed closes.
export async function chooserBack(bed, { app, page }) {
  page.close()
  const back = await connectPage(app.inspectorPort, { matches: (a) => a === chooser, what: 'the chooser', timeout: 15000 })
  bed.own(async () => back.close())
  await until('the chooser to load', async () => (await back.evaluate('document.readyState')) === 'complete')
  return back
}
