// Downloads that a server screen starts land in the user's download folder,
// never loose in the home folder, under names that overwrite nothing; and a
// response the engine cannot show is saved rather than dropped. A download
// the operator did not click for is asked about first.
import assert from 'node:assert/strict'
import { randomBytes } from 'node:crypto'
import { mkdir, readdir, readFile, writeFile } from 'node:fs/promises'
import path from 'node:path'
import { setTimeout as delay } from 'node:timers/promises'
import { test } from 'node:test'
import { makeHome, testbed, until, x11 } from './harness.js'
import { openScreen } from './lib/screen.js'
import { canMountSmallDisk, freeBytes, smallHome } from './lib/small_disk.js'

const bed = testbed()
const exported = randomBytes(64 * 1024)
const archive = randomBytes(4096)

const routes = {
  '/tela': `<!doctype html><title>Tela do servidor</title>
    <a id="exportar" href="/exportar">Exportar</a>
    <a id="arquivo" href="/arquivo">Arquivo</a>
    <a id="vazio" href="/vazio">Nada</a>`,
  '/exportar': {
    headers: { 'content-type': 'text/csv', 'content-disposition': 'attachment; filename="grade.csv"' },
    body: exported,
  },
  // No name, no disposition: a type the engine cannot show.
  '/arquivo': { headers: { 'content-type': 'application/zip' }, body: archive },
  '/vazio': { status: 204 },
}

async function launchOnScreen(home) {
  const { app, page } = await bed.launch({ home })
  const server = await bed.server(routes)
  await openScreen(page, server.url('/tela'))
  const window = await bed.mainWindow(app)
  // The operator's own click on a link, which lets its download start.
  const click = (id) => bed.clickOn(window, page, `#${id}`)
  return { app, page, server, window, click }
}

// The file's bytes once it holds `expected.length` of them.
const landed = (file, expected) => until(`${file} to be written`, async () => {
  const bytes = await readFile(file).catch(() => null)
  return bytes?.length === expected.length && bytes
}, { timeout: 15000 })

async function staysOnScreen(page, server) {
  assert.equal(await page.evaluate('location.href'), server.url('/tela'))
  assert.equal(await page.evaluate('document.title'), 'Tela do servidor')
}

test('two downloads of one export land side by side in the download folder', async () => {
  const home = await makeHome()
  const folder = path.join(home.HOME, 'Baixados')
  await writeFile(path.join(home.XDG_CONFIG_HOME, 'user-dirs.dirs'), 'XDG_DOWNLOAD_DIR="$HOME/Baixados"\n')
  const { page, server, click } = await launchOnScreen(home)

  await click('exportar')
  assert.deepEqual(await landed(path.join(folder, 'grade.csv'), exported), exported)
  await click('exportar')
  assert.deepEqual(await landed(path.join(folder, 'grade (1).csv'), exported), exported)
  assert.deepEqual((await readdir(folder)).sort(), ['grade (1).csv', 'grade.csv'])
  await staysOnScreen(page, server)
})

test('without a download folder of its own, or with the home folder as one, files go to ~/Downloads', async () => {
  for (const configured of [null, 'XDG_DOWNLOAD_DIR="$HOME/"\n']) {
    const home = await makeHome()
    if (configured) await writeFile(path.join(home.XDG_CONFIG_HOME, 'user-dirs.dirs'), configured)
    const before = (await readdir(home.HOME)).sort()
    const { page, server, click } = await launchOnScreen(home)

    await click('exportar')
    const file = path.join(home.HOME, 'Downloads', 'grade.csv')
    assert.deepEqual(await landed(file, exported), exported, String(configured))
    assert.deepEqual((await readdir(home.HOME)).sort(), [...new Set([...before, 'Downloads'])].sort(),
      'something was left in the home folder')
    await staysOnScreen(page, server)
  }
})

test('a type the engine cannot show is saved; an empty answer saves nothing', async () => {
  const home = await makeHome()
  const folder = path.join(home.HOME, 'Downloads')
  await mkdir(folder)
  await writeFile(path.join(folder, 'arquivo.zip'), 'já estava aqui')
  const { page, server, click } = await launchOnScreen(home)

  await click('vazio')
  await click('arquivo')
  assert.deepEqual(await landed(path.join(folder, 'arquivo (1).zip'), archive), archive)
  assert.equal(await readFile(path.join(folder, 'arquivo.zip'), 'utf8'), 'já estava aqui')
  // The 204 came first; by now it would have shown.
  await delay(500)
  assert.deepEqual((await readdir(folder)).sort(), ['arquivo (1).zip', 'arquivo.zip'])
  assert.equal(server.requestsTo('/vazio').length, 1)
  await staysOnScreen(page, server)
})

test('a window opened only for a download closes again; the download waits for the operator\'s yes', async () => {
  const home = await makeHome()
  const { app, page, server, window: main } = await launchOnScreen(home)
  const display = await bed.display()

  // Opened by the page's script alone: asked about in the window, where
  // the keyboard starts on "Baixar".
  await page.evaluate(`void window.open('/exportar')`)
  const file = path.join(home.HOME, 'Downloads', 'grade.csv')
  await until('the download to be asked about', () => server.requestsTo('/exportar').length === 1)
  await delay(1000)
  assert.equal(await readFile(file).catch(() => null), null, 'saved before the operator said yes')
  // Until the question is up, Enter goes to the page, where it does nothing.
  await until('the operator\'s yes to save it', async () => {
    await x11.key(display, main, 'Return')
    return until('the file', () => readFile(file).then((b) => b.length === exported.length), { timeout: 1000 }).catch(() => false)
  }, { timeout: 20000, interval: 500 })
  assert.deepEqual(await readFile(file), exported)
  await until('only the main window to be left', async () => {
    const windows = await x11.windowsOf(display, app.pid)
    return windows.length === 1 && windows[0] === main
  }, { timeout: 10000 })
  await staysOnScreen(page, server)
})

test('a download that would fill the disk stops at the tenth kept free, most of it still free, and leaves no part behind', {
  skip: !canMountSmallDisk && 'mounting the small disk needs root',
}, async (t) => {
  const { home, unmount } = await smallHome(128)
  bed.own(unmount)
  const chunk = randomBytes(256 * 1024)
  let ended = false
  let sent = 0
  const server = await bed.server({
    '/tela': '<!doctype html><title>Tela do servidor</title><a id="sem-fim" href="/sem-fim">Sem fim</a>',
    // An export that never ends, at about 30 MiB/s (a 250 Mbit/s link). A
    // loopback at full speed fills this disk's 64 MiB in the time a busy
    // machine keeps the program from its next look.
    '/sem-fim': (record, res) => {
      res.writeHead(200, { 'content-type': 'application/octet-stream', 'content-disposition': 'attachment; filename="sem-fim.bin"' })
      let full = false
      const pace = setInterval(() => {
        if (full) return
        sent += chunk.length
        full = !res.write(chunk)
      }, 8)
      res.on('drain', () => { full = false })
      res.on('close', () => {
        clearInterval(pace)
        ended = true
      })
    },
  })
  const { app, page } = await bed.launch({ home })
  await openScreen(page, server.url('/tela'))
  // The least free space while it runs: a full disk's download fails and
  // is removed as well, but only after the disk was full.
  let least = await freeBytes(home.HOME)
  const sampler = setInterval(async () => { least = Math.min(least, await freeBytes(home.HOME)) }, 20)
  bed.own(async () => clearInterval(sampler))
  await bed.clickOn(await bed.mainWindow(app), page, '#sem-fim')

  await until('the download to be stopped', () => ended, { timeout: 60000 })
  clearInterval(sampler)
  const file = path.join(home.HOME, 'Downloads', 'sem-fim.bin')
  await until('its part to be removed', async () => (await readFile(file).catch(() => null)) === null)
  // It was written until the disk came near its 64 MiB kept free, and what
  // the engine wrote while the stop took effect took at most half of those.
  assert.ok(sent > 48 * 1024 * 1024, `stopped after only ${sent} bytes`)
  assert.ok(least > 32 * 1024 * 1024, `only ${least} bytes were left free`)
  t.diagnostic(`stopped after ${sent} bytes sent, ${least} bytes free at the least`)
  assert.ok(app.running)
  assert.equal(await page.evaluate('location.href'), server.url('/tela'))
})
