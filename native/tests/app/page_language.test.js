// The language pages are told the operator prefers, in script and in every
// request: the locale's, and pt-BR where the locale names none.
import assert from 'node:assert/strict'
import { test } from 'node:test'
import { testbed } from './harness.js'
import { openScreen } from './lib/screen.js'

const bed = testbed()

const cases = [
  { LANG: 'C.UTF-8', language: 'pt-BR' },
  { LANG: 'C', language: 'pt-BR' },
  { LANG: 'pt_BR.UTF-8', language: 'pt-BR' },
  { LANG: 'en_US.UTF-8', language: 'en-US' },
]

for (const { LANG, language } of cases) {
  test(`under LANG=${LANG} pages prefer ${language}`, async () => {
    const server = await bed.server({ '/tela': '<!doctype html><title>tela</title><p>tela</p>' })
    const { page } = await bed.launch({ extraEnv: { LANG } })
    assert.equal(await page.evaluate('navigator.language'), language)
    await openScreen(page, server.url('/tela'))
    assert.equal(await page.evaluate('navigator.language'), language)
    const [asked] = server.requestsTo('/tela')
    const first = asked.headers['accept-language'].split(',')[0].trim()
    assert.equal(first, language, `Accept-Language: ${asked.headers['accept-language']}`)
  })
}
