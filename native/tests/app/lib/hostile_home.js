// A home whose start page reopens a hostile server at every start, for the
// tests of what the operator can still do against it.
import assert from 'node:assert/strict'
import { makeHome } from './app.js'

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
