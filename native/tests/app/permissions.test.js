// A server screen is refused the engine's guarded features without a prompt:
// location, notifications and pointer lock here (this X server has no camera
// or microphone to ask for).
import assert from 'node:assert/strict'
import { test } from 'node:test'
import { testbed, until } from './harness.js'
import { press } from './lib/pointer.js'
import { openScreen } from './lib/screen.js'

const bed = testbed()

const screen = `<!doctype html><title>Tela</title>
<button id="travar" style="position: fixed; inset: 0">travar</button>
<script>
  window.trava = null
  document.addEventListener('pointerlockchange', () => { window.trava = document.pointerLockElement ? 'travado' : 'solto' })
  document.addEventListener('pointerlockerror', () => { window.trava = 'recusado' })
  document.getElementById('travar').onclick = () => document.body.requestPointerLock()
</script>`

test('location, notifications and pointer lock are refused', async () => {
  const { app, page } = await bed.launch()
  const server = await bed.server({ '/tela': screen })
  await openScreen(page, server.url('/tela'))

  const answers = await page.evaluate(`(async () => ({
    location: await new Promise((resolve) => navigator.geolocation.getCurrentPosition(
      () => resolve('given'), (error) => resolve(error.code === error.PERMISSION_DENIED ? 'refused' : error.message),
      { timeout: 10000 })),
    locationState: (await navigator.permissions.query({ name: 'geolocation' })).state,
    notifications: await Notification.requestPermission(),
  }))()`, { timeout: 20000 })
  assert.deepEqual(answers, {
    location: 'refused', locationState: 'denied', notifications: 'denied',
  })

  // Pointer lock needs a real click.
  const display = await bed.display()
  const window = await bed.mainWindow(app)
  await press(display, window)
  assert.equal(await until('an answer to the pointer lock', () => page.evaluate('window.trava'),
    { timeout: 10000 }), 'recusado')
})
