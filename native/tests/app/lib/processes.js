// Child processes that are ended however the test process ends: by the test
// itself, or here as the process exits or is told to stop.
import { spawn } from 'node:child_process'
import { within } from './wait.js'

const running = new Set()

function killAll() {
  for (const child of running) {
    try {
      child.kill('SIGKILL')
    } catch {}
  }
}
process.on('exit', killAll)
for (const [signal, number] of [['SIGINT', 2], ['SIGTERM', 15], ['SIGHUP', 1]]) {
  process.on(signal, () => {
    killAll()
    process.exit(128 + number)
  })
}

// Starts `command`; stderr is collected, stdout is dropped unless `stdio`
// says otherwise. `exited` resolves with { code, signal } once it has ended.
export function start(command, args, { env, stdio = ['ignore', 'ignore', 'pipe'] } = {}) {
  const child = spawn(command, args, { env, stdio })
  running.add(child)
  let stderr = ''
  child.stderr?.setEncoding('utf8')
  child.stderr?.on('data', (chunk) => { stderr += chunk })
  const exited = new Promise((resolve) => {
    child.on('error', (error) => {
      running.delete(child)
      resolve({ code: null, signal: null, error })
    })
    child.on('exit', (code, signal) => {
      running.delete(child)
      resolve({ code, signal })
    })
  })
  let ended = false
  exited.then(() => { ended = true })

  return {
    child,
    pid: child.pid,
    exited,
    get running() { return !ended },
    stderr: () => stderr,
    // SIGTERM, then SIGKILL if it has not ended after `grace` ms.
    async stop({ grace = 5000 } = {}) {
      if (ended) return exited
      child.kill('SIGTERM')
      try {
        return await within(`${command} to end after SIGTERM`, exited, grace)
      } catch {
        child.kill('SIGKILL')
        return exited
      }
    },
  }
}

export function isAlive(pid) {
  try {
    process.kill(pid, 0)
    return true
  } catch {
    return false
  }
}
