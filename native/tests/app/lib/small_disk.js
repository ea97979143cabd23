// A home on a small disk of its own, to see what the application does when
// a page fills it: a tmpfs, which only root may mount.
import { execFile } from 'node:child_process'
import { mkdir, statfs } from 'node:fs/promises'
import { promisify } from 'node:util'
import { makeHome } from './app.js'

const run = promisify(execFile)

export const canMountSmallDisk = process.getuid?.() === 0

// A fresh home (as makeHome's) on a tmpfs of `mib` MiB, and its unmounting.
export async function smallHome(mib) {
  const home = await makeHome()
  await run('mount', ['-t', 'tmpfs', '-o', `size=${mib}m,mode=0700`, 'tmpfs', home.HOME])
  for (const dir of Object.values(home)) await mkdir(dir, { recursive: true })
  return { home, unmount: () => run('umount', ['-l', home.HOME]) }
}

// Free bytes on the disk that holds `dir`.
export async function freeBytes(dir) {
  const { bavail, bsize } = await statfs(dir)
  return bavail * bsize
}
