// The harness itself: if these fail, the other files' results mean nothing.
import assert from 'node:assert/strict'
import { existsSync, statSync } from 'node:fs'
import { test } from 'node:test'
import { isLocal, startXvfb, testbed } from './harness.js'
import { isRunning, processOf } from './lib/processes.js'

const bed = testbed()

test('evaluation follows the main window across cross-origin navigations', async () => {
  const server = await bed.server({ '/tela': '<title>tela remota</title><p>tela</p>' })
  const { page } = await bed.launch()
  const local = page.target

  await page.act(`location.href = ${JSON.stringify(server.url('/tela'))}`)
  await page.waitForAddress('the remote page', (address) => address === server.url('/tela'))
  assert.equal(await page.evaluate('document.title'), 'tela remota')
  // The engine moves a page of another origin into another process and
  // says so with a provisional target; the harness must have followed it.
  const swapped = page.events.some((e) => e.method === 'Target.didCommitProvisionalTarget')
  assert.ok(!swapped || page.target !== local, 'evaluation still goes to the old target')

  await page.act('history.back()')
  await page.waitForAddress('the start page again', isLocal)
  assert.equal(await page.evaluate("shell.invoke('produto')"), 'playout')
})

test('evaluation tells a value, a thrown exception and a rejection apart', async () => {
  const { page } = await bed.launch()
  assert.deepEqual(await page.evaluate('[1, "dois", { tres: 3 }]'), [1, 'dois', { tres: 3 }])
  assert.equal(await page.evaluate('Promise.resolve(undefined)'), undefined)
  await assert.rejects(page.evaluate('nada.aqui'), /ReferenceError/)
  await assert.rejects(page.evaluate("Promise.reject('recusado')"), { message: 'recusado' })
  await assert.rejects(page.evaluate('Promise.reject(new TypeError("tipo"))'), /TypeError: tipo/)
})

test("stopping ends the application, the engine's processes and the X server", async () => {
  const { app } = await bed.launch()
  const started = [processOf(app.pid), ...app.descendants()]
  assert.ok(started.length >= 3, 'no network and web process below the application')
  await app.stop()
  assert.deepEqual(started.filter(isRunning), [])

  const xvfb = await startXvfb()
  const server = processOf(xvfb.pid)
  const socket = `/tmp/.X11-unix/X${xvfb.display.slice(1)}`
  assert.ok(existsSync(socket), `no socket ${socket} while Xvfb runs`)
  const { ino } = statSync(socket)
  await xvfb.stop()
  assert.ok(!isRunning(server), 'Xvfb is still running')
  // Another file's X server may take the freed display number at once.
  assert.notEqual(statSync(socket, { throwIfNoEntry: false })?.ino, ino, 'Xvfb left its socket behind')
})
