// Windows that pages open get the program's commands when they show a local
// page, but no shell operation: those are granted to `principal` alone.
import assert from 'node:assert/strict'
import { test } from 'node:test'
import { startPage, testbed, until, within, x11 } from './harness.js'

const bed = testbed()
const outcome = (page, name) => page.evaluate(`shell.invoke(${JSON.stringify(name)}).then(
  (value) => ({ resolved: value }), (reason) => ({ rejected: reason }))`)

test('a local page in a window not labelled principal gets produto but no shell operation', async () => {
  const { app, page } = await bed.launch()
  // Opens the window labelled jindex-html.
  const other = await bed.openWindow(app, page, `${startPage}?x=1`)

  assert.deepEqual(await outcome(other, 'produto'), { resolved: 'playout' })
  for (const name of ['core:app:name', 'core:window:title', 'core:window:inner_size', 'core:window:toggle_maximize']) {
    assert.deepEqual(await outcome(other, name), { rejected: `Command ${name} not allowed by ACL` }, name)
  }
  const display = await bed.display()
  assert.equal((await x11.windowsOf(display, app.pid)).length, 2, 'the new window was closed')
  // The same operation is still granted to the main window.
  assert.deepEqual(await outcome(page, 'core:window:title'), { resolved: await page.evaluate('document.title') })
})

test('closing the main window leaves a window that a page opened running with its bridge', async () => {
  const { app, page } = await bed.launch()
  const display = await bed.display()
  const main = await bed.mainWindow(app)
  const other = await bed.openWindow(app, page, `${startPage}?x=2`)
  const [opened] = (await x11.windowsOf(display, app.pid)).filter((id) => id !== main)

  await x11.requestClose(display, main)
  await until('the main window to close', async () =>
    (await x11.windowsOf(display, app.pid)).length === 1)
  assert.ok(app.running, 'the application ended with a window still open')
  assert.deepEqual(await within("the new window's bridge to answer", outcome(other, 'produto'), 10000),
    { resolved: 'playout' })

  await x11.requestClose(display, opened)
  const { code, signal } = await within('the application to end with its last window', app.exited, 20000)
  assert.deepEqual({ code, signal }, { code: 0, signal: null })
})
