// The start page and its images, served to the engine from the embedded
// table under the local origin.
import assert from 'node:assert/strict'
import { readFile } from 'node:fs/promises'
import path from 'node:path'
import { fileURLToPath } from 'node:url'
import { test } from 'node:test'
import { localOrigin, startPage, testbed, until } from './harness.js'
import { product } from './lib/product.js'

const here = path.dirname(fileURLToPath(import.meta.url))
const inicio = process.env.ORVANE_INICIO_DIR ?? path.resolve(here, '../../../inicio')
const bed = testbed()

// What the page's fetch saw: status, the headers that matter, the body as
// base64 so that images compare byte for byte.
const fetched = (address) => `fetch(${JSON.stringify(address)}).then(async (r) => {
  const bytes = new Uint8Array(await r.arrayBuffer())
  let binary = ''
  for (const b of bytes) binary += String.fromCharCode(b)
  return {
    status: r.status,
    type: r.headers.get('content-type'),
    allowOrigin: r.headers.get('access-control-allow-origin'),
    policy: r.headers.get('content-security-policy'),
    body: btoa(binary),
  }
})`

// The files of inicio/ that the build embeds for the product.
const embeddedFiles = () => product.assets.map((key) =>
  ({ key, type: key.endsWith('.png') ? 'image/png' : key.endsWith('.mjs') ? 'text/javascript' : 'text/html', file: path.join(inicio, key) }))

test('the start page loads from the local origin and its inline script runs', async () => {
  const { page } = await bed.launch()
  assert.equal(await page.evaluate('location.href'), startPage)
  assert.equal(await page.evaluate('document.contentType'), 'text/html')
  // The page sets its title from its inline script, after asking the bridge
  // for the product; no policy may have kept either from running.
  await until('the start page to set its title', async () =>
    (await page.evaluate('document.title')) === product.name)
})

test('every embedded file is served whole with its type and no policy header', async () => {
  const { page } = await bed.launch()
  for (const { key, type, file } of embeddedFiles()) {
    const answer = await page.evaluate(fetched(localOrigin + key))
    assert.equal(answer.status, 200, key)
    assert.equal(answer.type, type, key)
    assert.equal(answer.allowOrigin, localOrigin, key)
    assert.equal(answer.policy, null, key)
    assert.equal(answer.body, (await readFile(file)).toString('base64'), `${key} differs from ${file}`)
  }
})

test('paths that name no file, and the start page with a query, answer the start page', async () => {
  const { page } = await bed.launch()
  const startPageBytes = (await readFile(path.join(inicio, 'index.html'))).toString('base64')
  const paths = [
    '/',
    '/index.html?escolher=1',
    '/index.html#fim',
    '/index.html/',
    '/marcas/logo-mam.png',
    '/marcas/',
    '/nada/aqui.js',
    '/..%2Findex.html',
  ]
  for (const p of paths) {
    const answer = await page.evaluate(fetched(localOrigin + p))
    assert.equal(answer.status, 200, p)
    assert.equal(answer.type, 'text/html', p)
    assert.equal(answer.allowOrigin, localOrigin, p)
    assert.equal(answer.policy, null, p)
    assert.equal(answer.body, startPageBytes, p)
  }
})
