// What another program drops on a server's screen: a dropped address never
// takes the window away, and a dropped file reaches the page as far as the
// engine hands it over. The drops come by the X drag-and-drop protocol from
// a source of the test's own (tools/drop_files.c), as from a file manager.
import assert from 'node:assert/strict'
import { execFile } from 'node:child_process'
import { writeFile } from 'node:fs/promises'
import path from 'node:path'
import { test } from 'node:test'
import { fileURLToPath, pathToFileURL } from 'node:url'
import { promisify } from 'node:util'
import { testbed, until } from './harness.js'
import { temporaryDir } from './lib/app.js'
import { caughtUp } from './lib/barrier.js'
import { openScreen } from './lib/screen.js'

const run = promisify(execFile)
const here = path.dirname(fileURLToPath(import.meta.url))
const dropTool = process.env.ORVANE_DROP_FILES ?? path.resolve(here, '../../../build/tests/app/drop_files')

const bed = testbed()

// Drops the addresses on the middle of X window `window`, and returns once
// the window has finished with the drop.
async function drop(window, addresses) {
  const display = await bed.display()
  await run(dropTool, [window, ...addresses], { env: { ...process.env, DISPLAY: display } })
    .catch((error) => { throw new Error(`the window did not take the drop (status ${error.code})`) })
}

// Records every drop on the page, with what it carried.
const dropZone = `<!doctype html><title>zona</title>
<div style="position: fixed; inset: 0">solte aqui</div>
<script>
  window.soltos = []
  addEventListener('dragover', (e) => e.preventDefault())
  addEventListener('drop', async (e) => {
    e.preventDefault()
    const files = [...e.dataTransfer.files]
    soltos.push({ types: [...e.dataTransfer.types], files: files.length,
      contents: await Promise.all(files.map((f) => f.text())) })
  })
</script>`

// One drop a start: a second drop of the test's source on the same view
// reaches no page, with or without the shell's guard.
for (const screen of ['/tela', '/zona']) {
  test(`a dropped address never takes the window away from ${screen}`, async () => {
    const server = await bed.server({ '/tela': '<title>tela</title><p>tela</p>', '/zona': dropZone, '/outra': '<title>outra</title>' })
    const { app, page } = await bed.launch()
    const display = await bed.display()
    const window = await bed.mainWindow(app)
    await openScreen(page, server.url(screen))
    await drop(window, [server.url('/outra')])
    await caughtUp(page, display, window)
    assert.equal(await page.evaluate('location.href'), server.url(screen))
    assert.deepEqual(server.requestsTo('/outra'), [])
    // The page that takes drops gets this one.
    if (screen === '/zona') {
      const [dropped] = await until('the drop to reach the page', async () =>
        (await page.evaluate('soltos.length > 0 && soltos')) || null)
      assert.ok(dropped.types.includes('text/uri-list'), dropped.types.join(', '))
    }
  })
}

// WebKitGTK 6.0 on GTK 4 hands a page a dropped file's list as an empty
// text/uri-list and no File, from any source (a GTK 4 drag source and this
// test's own were tried), with its sandbox on or off: the page learns that
// something was dropped, and nothing of the file. This test holds the limit
// in view: it fails the day the engine hands the file over, and should then
// expect the file's name and contents.
test("the engine hands the page a dropped file's drop but not the file", async () => {
  const dir = await temporaryDir('orvane-apptest-drop-')
  const file = path.join(dir, 'lista.txt')
  await writeFile(file, 'bloco 1\n')
  const server = await bed.server({ '/zona': dropZone })
  const { app, page } = await bed.launch()
  const window = await bed.mainWindow(app)
  await openScreen(page, server.url('/zona'))
  await drop(window, [pathToFileURL(file).href])
  const [dropped] = await until('the drop to reach the page', async () =>
    (await page.evaluate('soltos.length > 0 && soltos')) || null)
  // Beside the list, WebKitGTK 2.50 offers text/html as well and 2.54 now
  // and then not.
  assert.ok(dropped.types.includes('text/uri-list'), dropped.types.join(', '))
  assert.deepEqual({ files: dropped.files, contents: dropped.contents }, { files: 0, contents: [] })
  assert.equal(await page.evaluate('location.href'), server.url('/zona'))
})
