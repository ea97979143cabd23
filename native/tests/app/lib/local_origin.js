// The origin of the program's own pages, as the backend under test defines
// it: the build passes it in ORVANE_LOCAL_ORIGIN and writes it into its tree
// for runs by hand.
import { readFileSync } from 'node:fs'
import path from 'node:path'
import { fileURLToPath } from 'node:url'

const here = path.dirname(fileURLToPath(import.meta.url))
const origin = process.env.ORVANE_LOCAL_ORIGIN ??
  readFileSync(path.resolve(here, '../../../../build/tests/app/local_origin'), 'utf8')
if (!/^[a-z]+:\/\/[a-z.]+$/.test(origin)) {
  throw new Error(`not an origin: ${origin}`)
}

export const localOrigin = origin
const { protocol, host } = new URL(origin)
// The scheme without its colon.
export const localScheme = protocol.slice(0, -1)
export const localHost = host
