// The Debian release the tests run on (12, 13), where the engine, the
// toolkit or the C library behave differently.
import { readFileSync } from 'node:fs'

export const release = Number(/^VERSION_ID="?(\d+)/m.exec(readFileSync('/etc/os-release', 'utf8'))?.[1])
