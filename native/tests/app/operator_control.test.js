// Whatever a server page does, the operator keeps the window: from a page
// that asks alert(), confirm() or prompt() without end, hangs once its
// dialog is answered, or hangs outright, the menu's key, the menu bar and a
// restart all bring the chooser back, and the servers saved before are all
// still there; the reload key loads such a page afresh.
import assert from 'node:assert/strict'
import { test } from 'node:test'
import { testbed, until, x11 } from './harness.js'
import { assertNothingLost, chooserBack, hostileAndGood, homeWithHostileLast, operatorActions } from './lib/hostile_home.js'

const bed = testbed()

const hostilePages = {
  'alert loop': 'for (;;) alert("de novo")',
  'confirm loop': 'for (;;) confirm("Continuar?")',
  'prompt loop': 'for (;;) prompt("Nome?", "x")',
  'alert then hang': 'alert("um aviso"); for (;;) {}',
  'busy loop': 'for (;;) {}',
}

// Starts on the saved home; the start page reopens the hostile server.
async function startOnHostile(home, hostile) {
  const before = hostile.requestsTo('/').length
  const { app, page } = await bed.start({ home })
  await until('the hostile page to be asked for', () => hostile.requestsTo('/').length > before)
  return { app, page, display: await bed.display(), window: await bed.mainWindow(app) }
}

for (const [pageName, script] of Object.entries(hostilePages)) {
  for (const [actionName, act] of Object.entries(operatorActions)) {
    test(`${pageName}: the ${actionName} brings the chooser back within seconds, nothing saved lost`, async () => {
      const { good, hostile } = await hostileAndGood(bed, script)
      const { home, saved } = await homeWithHostileLast(bed, hostile, good)
      const running = await startOnHostile(home, hostile)
      // Let the page take hold: its dialog is up, or it hangs.
      await new Promise((resolve) => setTimeout(resolve, 1500))
      const asked = Date.now()
      await act(running)
      const page = await chooserBack(bed, running)
      // Generous room for a loaded machine; without the fix it never comes.
      assert.ok(Date.now() - asked < 15000, `the chooser took ${Date.now() - asked} ms`)
      await assertNothingLost(page, saved)
    })
  }

  test(`${pageName}: after a restart the page is back, and the menu key still frees the window`, async () => {
    const { good, hostile } = await hostileAndGood(bed, script)
    const { home, saved } = await homeWithHostileLast(bed, hostile, good)
    const first = await startOnHostile(home, hostile)
    await bed.quit(first.app)
    const again = await startOnHostile(home, hostile)
    await x11.key(again.display, again.window, 'ctrl+shift+l')
    await assertNothingLost(await chooserBack(bed, again), saved)
  })
}

for (const pageName of ['alert loop', 'busy loop']) {
  test(`${pageName}: the reload key loads the page afresh within seconds`, async () => {
    const { good, hostile } = await hostileAndGood(bed, hostilePages[pageName])
    const { home } = await homeWithHostileLast(bed, hostile, good)
    const { display, window } = await startOnHostile(home, hostile)
    await new Promise((resolve) => setTimeout(resolve, 1500))
    const asked = Date.now()
    await x11.key(display, window, 'ctrl+r')
    // The watchdog alone would take 15 s and more.
    await until('the page to be asked for again', () => hostile.requestsTo('/').length >= 2, { timeout: 12000 })
    assert.ok(Date.now() - asked < 12000)
  })
}

test('a page that hangs once its alert is answered is ended like any hung page', async () => {
  const { good, hostile } = await hostileAndGood(bed, hostilePages['alert then hang'])
  const { home } = await homeWithHostileLast(bed, hostile, good)
  const { display, window } = await startOnHostile(home, hostile)
  // The operator answers the alert; the page then hangs, and its renderer is
  // ended and the page loaded again (which asks the alert again).
  await until('the alert to be answered', async () => {
    await x11.key(display, window, 'Return')
    return hostile.requestsTo('/').length >= 2
  }, { timeout: 60000, interval: 2000 })
})
