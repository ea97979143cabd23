// No local file leaves through a page: the engine's context menu saves a
// server's file, but refuses a link to a file of the disk; and a page's
// window for a local file or an engine page is not opened at all, so it
// leaves no empty window behind.
import assert from 'node:assert/strict'
import { randomBytes } from 'node:crypto'
import { readdir, readFile, writeFile } from 'node:fs/promises'
import path from 'node:path'
import { test } from 'node:test'
import { makeHome, testbed, until, x11 } from './harness.js'
import { caughtUp } from './lib/barrier.js'
import { openScreen } from './lib/screen.js'

const bed = testbed()
const exported = randomBytes(4096)

async function screenWithLinks(home, links) {
  const { app, page } = await bed.launch({ home })
  const anchors = Object.entries(links)
    .map(([id, href]) => `<p style="font-size: 32px"><a id="${id}" href="${href}">${id}</a></p>`)
    .join('')
  const server = await bed.server({
    '/tela': `<!doctype html><title>Tela do servidor</title>${anchors}`,
    '/exportar': {
      headers: { 'content-type': 'text/csv', 'content-disposition': 'attachment; filename="grade.csv"' },
      body: exported,
    },
    '/outra': '<title>outra</title>',
  })
  await openScreen(page, server.url('/tela'))
  return { app, page, server, display: await bed.display(), window: await bed.mainWindow(app) }
}

// The context menu of link `id`, and its third entry, "Download Linked
// File", clicked as the operator would (the menu takes no keys from a
// server without a window manager).
async function downloadLinkedFile({ app, page, display, window }, id) {
  const before = await x11.windowsOf(display, app.pid)
  await bed.clickOn(window, page, `#${id}`, { button: 3 })
  const [menu] = await until('the context menu to show', async () => {
    const opened = (await x11.windowsOf(display, app.pid)).filter((w) => !before.includes(w))
    return opened.length === 1 && opened
  })
  const { width } = await x11.geometry(display, menu)
  // Entries are 30 px apart from 22 px down: open, open in a new window,
  // download, copy.
  await x11.click(display, menu, width / 2, 82)
  await until('the context menu to close', async () => !(await x11.windowsOf(display, app.pid)).includes(menu))
}

const landed = (file) => until(`${file} to be written`, async () => {
  const bytes = await readFile(file).catch(() => null)
  return bytes?.length === exported.length && bytes
}, { timeout: 15000 })

test('the context menu downloads a server\'s file but not a file of the disk, nor an engine page', async () => {
  const home = await makeHome()
  const secret = path.join(home.HOME, 'segredo.txt')
  await writeFile(secret, `root:x:0:0:${randomBytes(8).toString('hex')}\n`)
  const running = await screenWithLinks(home, {
    exportar: '/exportar',
    local: `file://${secret}`,
    senhas: 'file:///etc/passwd',
    motor: 'webkit://gpu',
  })
  const folder = path.join(home.HOME, 'Downloads')

  await downloadLinkedFile(running, 'exportar')
  assert.deepEqual(await landed(path.join(folder, 'grade.csv')), exported)
  for (const id of ['local', 'senhas', 'motor']) await downloadLinkedFile(running, id)
  // A download after them lands once they have been decided.
  await downloadLinkedFile(running, 'exportar')
  await landed(path.join(folder, 'grade (1).csv'))
  await caughtUp(running.page, running.display, running.window)
  assert.deepEqual((await readdir(folder)).sort(), ['grade (1).csv', 'grade.csv'])
  assert.equal(await running.page.evaluate('location.href'), running.server.url('/tela'))
})

test('a page\'s window for a local file or an engine page is never opened, nor left blank', async () => {
  const home = await makeHome()
  const running = await screenWithLinks(home, {})
  const { app, page, display, server } = running
  const windows = () => x11.windowsOf(display, app.pid)
  const opened = await page.evaluate(`[
    'file:///etc/passwd', 'FILE:///etc/hostname', 'webkit://gpu', 'ftp://127.0.0.1/',
  ].map((address) => window.open(address) === null)`)
  assert.deepEqual(opened, [true, true, true, true])
  // A window the page may have, after them: once it shows, every request
  // before it has been handled.
  await page.evaluate(`void window.open(${JSON.stringify(server.url('/outra'))})`)
  await until('the allowed window to open', async () => (await windows()).length === 2)
  await caughtUp(page, display, running.window)
  assert.equal((await windows()).length, 2)
})
