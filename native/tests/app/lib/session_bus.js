// A private D-Bus session bus, and the application's actions on it.
import { execFile } from 'node:child_process'
import { promisify } from 'node:util'
import { start } from './processes.js'
import { until, within } from './wait.js'

const run = promisify(execFile)

export async function startSessionBus() {
  const daemon = start('dbus-daemon', ['--session', '--nofork', '--nopidfile', '--print-address=1'], {
    stdio: ['ignore', 'pipe', 'pipe'],
  })
  let text = ''
  daemon.child.stdout.setEncoding('utf8')
  const announced = new Promise((resolve) => {
    daemon.child.stdout.on('data', (chunk) => {
      text += chunk
      if (text.includes('\n')) resolve(text.trim())
    })
  })
  let address
  try {
    address = await within('the session bus to announce its address', announced, 20000)
  } catch (error) {
    await daemon.stop()
    throw error
  }
  const gdbus = async (...args) =>
    (await run('gdbus', ['call', '--session', ...args], { env: { ...process.env, DBUS_SESSION_BUS_ADDRESS: address } })).stdout

  return {
    address,
    stop: () => daemon.stop(),
    // Activates the application action `name` of the process `pid`, found
    // among the bus's connections by its process id.
    async activate(pid, objectPath, name) {
      const bus = ['--dest', 'org.freedesktop.DBus', '--object-path', '/org/freedesktop/DBus']
      const connection = await until(`process ${pid} on the session bus`, async () => {
        const names = (await gdbus(...bus, '--method', 'org.freedesktop.DBus.ListNames')).match(/':[\d.]+'/g) ?? []
        for (const quoted of names) {
          const name = quoted.slice(1, -1)
          const owner = await gdbus(...bus, '--method', 'org.freedesktop.DBus.GetConnectionUnixProcessID', name).catch(() => '')
          if (new RegExp(`\\(uint32 ${pid},\\)`).test(owner)) return name
        }
        return null
      })
      await gdbus('--dest', connection, '--object-path', objectPath, '--method', 'org.gtk.Actions.Activate', name, '[]', '{}')
    },
  }
}
