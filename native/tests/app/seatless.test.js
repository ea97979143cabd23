// On a compositor that gives no seat (weston's headless backend), the
// program starts, shows the start page and leaves its error stream clean.
import assert from 'node:assert/strict'
import { test } from 'node:test'
import { testbed, until } from './harness.js'
import { openScreen } from './lib/screen.js'
import { startWeston } from './lib/weston.js'

const bed = testbed()

test('no critical warning of the toolkit on a seatless compositor, through a start and a server screen', async () => {
  const weston = await startWeston()
  bed.own(() => weston.stop())
  const server = await bed.server({ '/tela': '<title>tela</title><input autofocus>' })
  const { app, page } = await bed.launch({ screen: { wayland: weston.env } })
  await openScreen(page, server.url('/tela'))
  await page.evaluate("document.querySelector('input').focus()")
  // The window's title changes only once the program has handled what came
  // before from the engine.
  await page.evaluate("document.title = 'marca'")
  await until('the window to take the title', () =>
    weston.toplevels().some((t) => !t.closed && t.title === 'marca'))
  assert.doesNotMatch(app.stderr(), /CRITICAL/)
})
