// Printing is the operator's: a page's print() opens the dialog only as the
// answer to a click or key, once for each; Ctrl+P always; and the dialog
// goes with the page it prints.
import assert from 'node:assert/strict'
import { writeFile } from 'node:fs/promises'
import path from 'node:path'
import { test } from 'node:test'
import { startPage, testbed, until, x11 } from './harness.js'
import { binary, temporaryDir } from './lib/app.js'
import { caughtUp } from './lib/barrier.js'
import { press } from './lib/pointer.js'
import { followPage } from './lib/renderers.js'
import { release } from './lib/release.js'
import { openScreen } from './lib/screen.js'

const bed = testbed()

// Asks to print every 100 ms, counting its calls, and once more on a click.
const loop = `<!doctype html><title>Tela</title><p>Relatório</p>
  <button id="imprimir" style="position: fixed; inset: 0">imprimir</button>
  <script>
    window.calls = 0
    const ask = () => { ++calls; print() }
    setInterval(ask, 100)
    document.getElementById('imprimir').onclick = ask
  </script>`

async function launchOnLoop(options) {
  const { app, page } = await bed.launch(options)
  const server = await bed.server({ '/tela': loop, '/outra': '<!doctype html><title>Outra</title>' })
  await openScreen(page, server.url('/tela'))
  const display = await bed.display()
  return { app, page, server, display, window: await bed.mainWindow(app) }
}

const dialogs = async (display, app, window) => {
  const found = []
  for (const id of await x11.windowsOf(display, app.pid))
    if (id !== window && (await x11.title(display, id)) === 'Imprimir') found.push(id)
  return found
}
const oneDialog = (display, app, window) => until('the print dialog', async () => {
  const found = await dialogs(display, app, window)
  return found.length === 1 && found[0]
}, { timeout: 15000 })
const noDialog = (display, app, window, what) =>
  until(what, async () => (await dialogs(display, app, window)).length === 0, { timeout: 15000 })

// Until the page has asked `more` times more, and the application has handled it.
async function asksMore(page, display, window, more) {
  const from = await page.evaluate('calls')
  await until(`${more} more calls of print()`, async () => (await page.evaluate('calls')) >= from + more)
  await caughtUp(page, display, window)
}

test('a print() loop opens nothing by itself, and a click opens the dialog once', async () => {
  const { app, page, display, window } = await launchOnLoop()
  await asksMore(page, display, window, 20)
  assert.deepEqual(await dialogs(display, app, window), [], 'the dialog opened with no click')

  await press(display, window)
  const dialog = await oneDialog(display, app, window)
  await x11.requestClose(display, dialog)
  await noDialog(display, app, window, 'Cancel to close the dialog')
  await asksMore(page, display, window, 20)
  assert.deepEqual(await dialogs(display, app, window), [], 'the loop brought the dialog back')

  await press(display, window)
  await x11.requestClose(display, await oneDialog(display, app, window))
  await noDialog(display, app, window, 'the second dialog to close')
})

test('Ctrl+P opens the dialog; it closes when the page goes: by navigation, by "Trocar de servidor…"', async () => {
  const { app, page, server, display, window } = await launchOnLoop()
  await x11.key(display, window, 'ctrl+p')
  await oneDialog(display, app, window)
  await page.act(`location.href = ${JSON.stringify(server.url('/outra'))}`)
  await page.waitForAddress('the other page', (a) => a === server.url('/outra'))
  await noDialog(display, app, window, 'the dialog to go with its page')

  await openScreen(page, server.url('/tela'))
  await press(display, window)
  await oneDialog(display, app, window)
  // The page waits in its print() meanwhile: the menu ends its renderer.
  const view = followPage(app, page, bed.own)
  await x11.key(display, window, 'ctrl+shift+l')
  await noDialog(display, app, window, 'the dialog to go with its page')
  await view.read('the chooser', async (p) =>
    (await p.evaluate('location.href', { timeout: 3000 })) === `${startPage}?escolher=1`)
})

// A station whose system has no pt-BR locale: the application in a mount
// namespace of its own where the system's pt locales are empty folders. The
// toolkit's texts are pt-BR all the same under a locale that names a
// language, and under C.UTF-8 where the C library counts it apart from C
// (Debian 12's; Debian 13's does not, and there they stay English).
async function withoutPortuguese() {
  const program = path.join(await temporaryDir('orvane-apptest-nopt-'), 'orvane')
  await writeFile(program, `#!/bin/sh
exec unshare --mount --propagation private sh -c '
  for d in /usr/lib/locale/pt*; do mount -t tmpfs -o ro,size=4k none "$d" || exit 1; done
  exec "$0"' ${JSON.stringify(binary)}
`, { mode: 0o755 })
  return program
}
const skip = process.getuid?.() !== 0 && "hiding the system's locales needs root"
for (const LANG of release === 12 ? ['en_US.UTF-8', 'C.UTF-8'] : ['en_US.UTF-8']) {
  test(`without a pt-BR locale on the system, under LANG=${LANG} the dialog reads "Imprimir"`, { skip }, async () => {
    const { app, display, window } = await launchOnLoop({ extraEnv: { LANG }, program: await withoutPortuguese() })
    await x11.key(display, window, 'ctrl+p')
    await x11.requestClose(display, await oneDialog(display, app, window))
  })
}
