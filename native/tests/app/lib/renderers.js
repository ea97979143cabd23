// The engine's web processes of a running application, and their end as a
// crash or the memory limit would bring it.
import { readFile } from 'node:fs/promises'
import { connectPage } from './inspector.js'
import { until } from './wait.js'

// The engine's web processes of the application: those of its descendants
// that run WebKitWebProcess itself, below the sandbox's launchers.
async function webProcesses(app) {
  const found = []
  for (const proc of app.descendants()) {
    const command = await readFile(`/proc/${proc.pid}/cmdline`, 'utf8').catch(() => '')
    if (command.split('\0')[0].endsWith('/WebKitWebProcess')) found.push(proc)
  }
  return found
}

// Seconds since the process started.
async function age(proc) {
  const uptime = Number((await readFile('/proc/uptime', 'utf8')).split(' ')[0])
  return uptime - Number(proc.start) / 100  // clock ticks: USER_HZ, fixed on Linux
}

// Kills every web process of the application once each has settled: the
// engine aborts the whole application when a process dies while it is still
// being launched, which no crash of a running page does, and on a loaded
// machine a launch takes seconds.
export async function killWebProcesses(app) {
  const found = await until('settled web processes of the application', async () => {
    const procs = await webProcesses(app)
    const ages = await Promise.all(procs.map(age))
    return procs.length > 0 && ages.every((seconds) => seconds > 5) && procs
  })
  for (const proc of found) process.kill(proc.pid, 'SIGKILL')
}

// The engine's inspector loses a web view whose renderer went away; a new
// connection finds it again once it shows a page. `own` ends the connection
// of the moment with the test.
export function followPage(app, page, own) {
  let current = page
  own(async () => current.close())
  return {
    get page() { return current },
    // What `read` gives from the window's page of the moment, connecting
    // anew as long as the page does not answer.
    async read(what, read, { timeout = 30000 } = {}) {
      return until(what, async () => {
        try {
          return await read(current)
        } catch (error) {
          current.close()
          current = await connectPage(app.inspectorPort, { timeout: 5000 })
          throw error
        }
      }, { timeout, interval: 200 })
    },
  }
}
