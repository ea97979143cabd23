// Child processes that are ended however the test process ends: by the test
// itself, or here as the process exits or is told to stop.
import { spawn } from 'node:child_process'
import { readFileSync, readdirSync } from 'node:fs'
import { until, within } from './wait.js'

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

// Calls `each` with every whole line that `stream` gives, as it comes.
export function eachLine(stream, each) {
  let rest = ''
  stream.setEncoding('utf8')
  stream.on('data', (chunk) => {
    const lines = (rest + chunk).split('\n')
    rest = lines.pop()
    for (const line of lines) each(line)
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
    descendants: () => descendants(child.pid),
    // SIGTERM, then SIGKILL if it has not ended after `grace` ms; then waits
    // for the processes it had started, which end once it has.
    async stop({ grace = 5000 } = {}) {
      if (ended) return exited
      const below = descendants(child.pid)
      child.kill('SIGTERM')
      try {
        await within(`${command} to end after SIGTERM`, exited, grace)
      } catch {
        child.kill('SIGKILL')
        await exited
      }
      await endAll(below)
      return exited
    },
  }
}

// A process as /proc shows it: its pid with its start time, so that a pid
// taken by another process later is not mistaken for it.
export function processOf(pid) {
  try {
    const text = readFileSync(`/proc/${pid}/stat`, 'utf8')
    const fields = text.slice(text.lastIndexOf(')') + 2).split(' ')
    return { pid, state: fields[0], parent: Number(fields[1]), start: fields[19] }
  } catch {
    return null
  }
}

export function isRunning(proc) {
  const now = processOf(proc.pid)
  return now !== null && now.start === proc.start && now.state !== 'Z' && now.state !== 'X'
}

// Every process below `pid` at this moment.
export function descendants(pid) {
  const all = readdirSync('/proc').filter((name) => /^\d+$/.test(name)).map((name) => processOf(Number(name))).filter(Boolean)
  const found = []
  let parents = new Set([pid])
  while (parents.size) {
    const children = all.filter((p) => parents.has(p.parent))
    found.push(...children)
    parents = new Set(children.map((p) => p.pid))
  }
  return found
}

// Waits for `processes` (from descendants) to end, and kills by pid those
// that are still there after `grace` ms.
export async function endAll(processes, grace = 10000) {
  try {
    await until('the processes to end', () => processes.every((p) => !isRunning(p)), { timeout: grace })
  } catch {
    for (const p of processes.filter(isRunning)) {
      try {
        process.kill(p.pid, 'SIGKILL')
      } catch {}
    }
  }
}
