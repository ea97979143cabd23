// What a window shows on the X server, pixel by pixel: proof that it drew,
// beyond what its page's document says.
import { execFile } from 'node:child_process'
import { promisify } from 'node:util'

const run = promisify(execFile)

// The window's contents now, as 8-bit RGB; `at(x, y)` in window pixels.
export async function capture(display, id) {
  const { stdout } = await run('import', ['-window', id, '-depth', '8', 'ppm:-'], {
    env: { ...process.env, DISPLAY: display }, encoding: 'buffer', maxBuffer: 256 << 20,
  })
  // A binary PPM: "P6", width, height and 255, each followed by white space.
  const header = /^P6\s+(\d+)\s+(\d+)\s+255\s/.exec(stdout.subarray(0, 64).toString('latin1'))
  if (!header) throw new Error('the capture is no PPM image')
  const [width, height] = [Number(header[1]), Number(header[2])]
  const pixels = stdout.subarray(header[0].length)
  if (pixels.length !== width * height * 3) throw new Error(`a capture of ${pixels.length} bytes for ${width}×${height}`)
  return {
    width,
    height,
    at(x, y) {
      const i = (Math.round(y) * width + Math.round(x)) * 3
      return [pixels[i], pixels[i + 1], pixels[i + 2]]
    },
  }
}

// "#1e2229" as [30, 34, 41].
export const rgb = (hex) => [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16))

export const near = (a, b, room = 12) => a.every((v, i) => Math.abs(v - b[i]) <= room)

// Of the hue of `colour` ([r, g, b]), within `room` degrees, and saturated:
// lighter and darker shades of an accent count, grey and the other
// products' accents do not.
export function ofHue(pixel, colour, room = 15) {
  const hue = ([r, g, b]) => {
    const high = Math.max(r, g, b)
    const span = high - Math.min(r, g, b)
    if (span === 0) return { degrees: 0, saturation: 0 }
    const sixths = high === r ? (g - b) / span : high === g ? 2 + (b - r) / span : 4 + (r - g) / span
    return { degrees: (sixths * 60 + 360) % 360, saturation: span / high }
  }
  const [a, b] = [hue(pixel), hue(colour)]
  const apart = Math.abs(a.degrees - b.degrees)
  return a.saturation > 0.45 && Math.min(apart, 360 - apart) < room
}
