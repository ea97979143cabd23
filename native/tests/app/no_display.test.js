// Without a display the application cannot open, and says so.
import assert from 'node:assert/strict'
import { after, test } from 'node:test'
import { startApp, within } from './harness.js'

const started = []
after(async () => { for (const app of started) await app.stop() })

test('without a display the application reports that it did not open and ends with status 101', async () => {
  const variants = [
    ['no DISPLAY, no WAYLAND_DISPLAY', {}],
    ['no DISPLAY, X11 backend asked for', { GDK_BACKEND: 'x11' }],
  ]
  for (const [what, extraEnv] of variants) {
    const app = await startApp({ extraEnv, inspector: false })
    started.push(app)
    assert.equal(app.env.DISPLAY, undefined)
    assert.equal(app.env.WAYLAND_DISPLAY, undefined)
    const { code, signal } = await within(`the application to end (${what})`, app.exited, 30000)
    assert.equal(signal, null, what)
    assert.equal(code, 101, `${what}: ${app.stderr()}`)
    assert.match(app.stderr(), /^o aplicativo Orvane não abriu: \S/m, what)
  }
})
