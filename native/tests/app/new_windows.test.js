// Windows that pages open get the program's commands when they show a local
// page, but no shell operation: those are granted to `principal` alone.
import assert from 'node:assert/strict'
import { test } from 'node:test'
import { connectPage, startPage, testbed, until, x11 } from './harness.js'

const bed = testbed()
const outcome = (page, name) => page.evaluate(`shell.invoke(${JSON.stringify(name)}).then(
  (value) => ({ resolved: value }), (reason) => ({ rejected: reason }))`)

test('a local page in a window not labelled principal gets produto but no shell operation', async () => {
  const { app, page } = await bed.launch()
  const opened = `${startPage}?x=1`
  // Opens the window labelled jindex-html.
  await page.evaluate(`void window.open(${JSON.stringify(opened)})`)
  const other = await connectPage(app.inspectorPort, {
    matches: (address) => address === opened, what: 'the page of the new window', timeout: 15000,
  })
  bed.own(async () => other.close())
  await until('the new window to load its page', async () =>
    (await other.evaluate('document.readyState')) === 'complete')

  assert.deepEqual(await outcome(other, 'produto'), { resolved: 'playout' })
  for (const name of ['core:app:name', 'core:window:title', 'core:window:inner_size', 'core:window:close']) {
    assert.deepEqual(await outcome(other, name), { rejected: `Command ${name} not allowed by ACL` }, name)
  }
  const display = await bed.display()
  assert.equal((await x11.windowsOf(display, app.pid)).length, 2, 'the new window was closed')
  // The same operation is still granted to the main window.
  assert.deepEqual(await outcome(page, 'core:window:title'), { resolved: await page.evaluate('document.title') })
})
