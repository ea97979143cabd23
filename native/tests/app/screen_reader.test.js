// What a screen reader gets of the start page, read from the accessibility
// bus (tools/atspi_tree.py) after the operator typed a nickname and an
// address with real keys. On Debian 13 the page comes through: each saved
// server a list item whose controls open and remove it by its name and
// address, the message in an assertive live region and told over the bus as
// it comes (tools/atspi_events.py), and no element but the field typed into
// holding what was typed. On Debian 12 the web view is an empty leaf (GTK
// 4.8 lacks what the engine needs): the test holds that in view, and fails
// the day it changes.
import assert from 'node:assert/strict'
import { execFile } from 'node:child_process'
import { test } from 'node:test'
import { promisify } from 'node:util'
import { testbed, until, x11 } from './harness.js'
import { eachLine, start } from './lib/processes.js'
import { release } from './lib/release.js'
import { startSessionBus } from './lib/session_bus.js'

const run = promisify(execFile)
const bed = testbed()
const tool = new URL('./tools/atspi_tree.py', import.meta.url).pathname
const eventsTool = new URL('./tools/atspi_events.py', import.meta.url).pathname

// The application's tree, once it is on the bus.
const treeOf = async (bus, app) => {
  const env = { ...process.env, DBUS_SESSION_BUS_ADDRESS: bus.address }
  const { stdout } = await run('/usr/bin/python3', [tool, String(app.pid)], { env, maxBuffer: 1 << 26 })
  return JSON.parse(stdout)
}
// Every change the application tells the bus of from now on: `seen()` lists
// them as tools/atspi_events.py describes them.
const listen = async (bus, app) => {
  const env = { ...process.env, DBUS_SESSION_BUS_ADDRESS: bus.address }
  const listener = start('/usr/bin/python3', [eventsTool, String(app.pid)], { env, stdio: ['ignore', 'pipe', 'pipe'] })
  bed.own(() => listener.stop())
  const lines = []
  eachLine(listener.child.stdout, (line) => lines.push(line))
  await until('the listener on the accessibility bus', () => {
    if (!listener.running) throw new Error(`atspi_events.py ended: ${listener.stderr()}`)
    return lines[0] === 'listening'
  })
  return { seen: () => lines.slice(1).map((line) => JSON.parse(line)) }
}
const everyNode = (node) => [node, ...node.children.flatMap(everyNode)]
const byId = (tree, id) => everyNode(tree).find((n) => n.attributes.id === id)
const holding = (tree, text) =>
  everyNode(tree).filter((n) => `${n.name}\n${n.text ?? ''}`.includes(text)).map((n) => [n.role, n.name])

const NICKNAME = 'Palavra secreta'

test(`the start page as a screen reader reads it on Debian ${release}`, async () => {
  const bus = await startSessionBus()
  bed.own(() => bus.stop())
  const server = await bed.server({
    '/api/papel': { headers: { 'content-type': 'application/json' }, body: '{"papel":"playout"}' },
  })
  const { app, page } = await bed.launch({ extraEnv: { DBUS_SESSION_BUS_ADDRESS: bus.address } })
  const saved = [
    { base: server.origin, papel: 'playout', apelido: 'Estúdio' },
    { base: 'http://127.0.0.1:1', papel: 'playout', apelido: '' },
  ]
  await page.evaluate(`localStorage.setItem('orvane-servidores', ${JSON.stringify(JSON.stringify(saved))})`)
  await page.act("location.replace('index.html?escolher=1')")
  await until('the saved rows to be drawn', () => page.evaluate("document.querySelectorAll('.servidor').length === 2"))

  // From the address field, where the keyboard is: the nickname, then an
  // address on a port where nothing listens.
  const display = await bed.display()
  const window = await bed.mainWindow(app)
  // On Debian 12 the page never reaches the bus, so nothing is listened for.
  const told = release === 12 ? null : await listen(bus, app)
  await x11.pointerTo(display, window, 600, 400)
  await x11.press(display, 'shift+Tab')
  await x11.type(display, NICKNAME)
  await x11.press(display, 'Tab')
  await x11.type(display, '127.0.0.1:9')
  await x11.press(display, 'Return')
  const message = await until('the message of the failed check', () =>
    page.evaluate("document.querySelector('#msg .msg')?.textContent ?? ''"), { timeout: 10000 })

  if (release === 12) {
    const tree = await until('the window on the accessibility bus', async () => {
      const found = await treeOf(bus, app).catch(() => null)
      return found && everyNode(found).some((n) => n.name === 'WebKitWebView') && found
    })
    const view = everyNode(tree).find((n) => n.name === 'WebKitWebView')
    assert.deepEqual([view.role, view.children], ['filler', []], 'the web view is a leaf')
    assert.deepEqual(holding(tree, 'Abrir um servidor'), [], 'nothing of the page')
    assert.deepEqual(holding(tree, NICKNAME), [], 'nor the typed keys')
    return
  }

  const tree = await until('the page on the accessibility bus with its message', async () => {
    const found = await treeOf(bus, app).catch(() => null)
    return found && byId(found, 'lista') && byId(found, 'msg')?.children.length === 1 && found
  })

  // Each row: its name as text, then the two controls, which hold nothing
  // of their own.
  const rows = byId(tree, 'lista')
  assert.equal(rows.role, 'list')
  const controls = (name, base) => [
    ['section', '', name, 0],
    ['button', `Abrir ${name} (${base})`, null, 0],
    ['button', `Remover ${name} (${base})`, null, 0],
  ]
  assert.deepEqual(rows.children.map((item) => ({
    role: item.role,
    name: item.name,
    description: item.description,
    parts: item.children.map((c) => [c.role, c.name, c.text, c.children.length]),
  })), [
    { role: 'list item', name: 'Estúdio', description: server.origin, parts: controls('Estúdio', server.origin) },
    { role: 'list item', name: 'Orvane Playout', description: 'http://127.0.0.1:1', parts: controls('Orvane Playout', 'http://127.0.0.1:1') },
  ])
  for (const item of rows.children) {
    for (const button of item.children.slice(1)) assert.ok(button.states.includes('focusable'), button.name)
  }

  // The message, in the region that says it at once.
  const region = byId(tree, 'msg')
  assert.deepEqual([region.role, region.attributes['xml-roles'], region.attributes.live], ['notification', 'alert', 'assertive'])
  const [said] = region.children
  assert.deepEqual([said.text, said.attributes['container-live']], [message, 'assertive'])
  // And a screen reader was told of it as it came, from within that region,
  // as something to say at once.
  const spoken = await until('the message to be told over the bus', () =>
    told.seen().find((event) => event.text?.includes(message)), { timeout: 10000 }).catch((error) => {
    throw new Error(`${error.message}; told: ${JSON.stringify(told.seen()).slice(0, 3000)}`)
  })
  assert.equal(spoken.live, 'assertive', JSON.stringify(spoken))

  // The keys typed are in the field typed into, and nowhere else: not in
  // the engine's own text view inside the window.
  assert.deepEqual(holding(tree, NICKNAME), [['entry', 'NOME DO SERVIDOR (OPCIONAL)']])
})
