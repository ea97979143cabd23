// What a process tree costs at one moment, read from /proc: per process kind
// its processor ticks so far, PSS, open descriptors and threads.
import { readFileSync, readdirSync } from 'node:fs'

const read = (file) => {
  try {
    return readFileSync(file, 'utf8')
  } catch {
    return null
  }
}

// The tree below `pid`, the root first, through each task's children.
export function tree(pid) {
  const found = [pid]
  for (let i = 0; i < found.length; ++i) {
    let tasks = []
    try {
      tasks = readdirSync(`/proc/${found[i]}/task`)
    } catch {}
    for (const task of tasks) {
      const children = read(`/proc/${found[i]}/task/${task}/children`)
      if (children) found.push(...children.trim().split(/\s+/).filter(Boolean).map(Number))
    }
  }
  return found
}

// The kind of one process of either browser: the UI (the root), the web
// process or renderer, the network process or service, Chromium's GPU
// process, and the rest (sandbox launchers, zygotes, utilities).
export function kindOf(pid, root) {
  if (pid === root) return 'ui'
  // Chromium rewrites its command line as one text, spaces between.
  const command = (read(`/proc/${pid}/cmdline`) ?? '').replaceAll('\0', ' ')
  const program = command.split(' ')[0]
  const type = /--type=([\w-]+)/.exec(command)?.[1]
  if (program.endsWith('/WebKitWebProcess') || type === 'renderer') return 'web'
  if (program.endsWith('/WebKitNetworkProcess') || command.includes('NetworkService'))
    return 'network'
  if (type === 'gpu-process') return 'gpu'
  return 'other'
}

export const kinds = ['ui', 'web', 'network', 'gpu', 'other']

function ticks(pid) {
  const stat = read(`/proc/${pid}/stat`)
  if (!stat) return null
  const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ')
  return { start: fields[19], ticks: Number(fields[11]) + Number(fields[12]) }
}

function pssKb(pid) {
  const rollup = read(`/proc/${pid}/smaps_rollup`)
  const match = rollup && /^Pss:\s+(\d+) kB/m.exec(rollup)
  return match ? Number(match[1]) : 0
}

function threads(pid) {
  const match = /^Threads:\s+(\d+)/m.exec(read(`/proc/${pid}/status`) ?? '')
  return match ? Number(match[1]) : 0
}

function descriptors(pid) {
  try {
    return readdirSync(`/proc/${pid}/fd`).length
  } catch {
    return 0
  }
}

// Follows one tree from sample to sample; the processor time of each
// interval is what every process that lives at both ends of it, or started
// within it, spent in it, so that a renderer that was killed and replaced
// neither counts twice nor takes its whole life into one interval.
export function follower(root) {
  let previous = new Map()  // "pid start" -> ticks
  return function sample() {
    const now = new Map()
    const row = { processes: 0, pss_mb: 0, fds: 0, threads: 0 }
    for (const kind of kinds) row[`cpu_${kind}`] = 0
    for (const pid of tree(root)) {
      const t = ticks(pid)
      if (!t) continue
      const key = `${pid} ${t.start}`
      now.set(key, t.ticks)
      row[`cpu_${kindOf(pid, root)}`] += t.ticks - (previous.get(key) ?? 0)
      row.processes += 1
      row.pss_mb += pssKb(pid) / 1024
      row.fds += descriptors(pid)
      row.threads += threads(pid)
    }
    const first = previous.size === 0
    previous = now
    return first ? null : row  // the first sample only starts the counts
  }
}
