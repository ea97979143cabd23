// Reads the PNG files a compositor's screenshot tool writes: 8-bit RGB or
// RGBA, not interlaced, as cairo writes them.
import { inflateSync } from 'node:zlib'

const signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a])
const channelsOf = { 2: 3, 6: 4 }  // colour type -> bytes per pixel

function paeth(left, up, upLeft) {
  const p = left + up - upLeft
  const a = Math.abs(p - left)
  const b = Math.abs(p - up)
  const c = Math.abs(p - upLeft)
  if (a <= b && a <= c) return left
  return b <= c ? up : upLeft
}

// Each row's filter predicts a byte from the bytes left of it, above it and
// above left of it.
const predictors = [() => 0, (left) => left, (left, up) => up, (left, up) => (left + up) >> 1, paeth]

// The image's size, and the [r, g, b] of each pixel.
export function decodePng(file) {
  if (!file.subarray(0, 8).equals(signature)) throw new Error('the file is no PNG image')
  let header
  const data = []
  for (let at = 8; at < file.length;) {
    const length = file.readUInt32BE(at)
    const type = file.toString('latin1', at + 4, at + 8)
    const body = file.subarray(at + 8, at + 8 + length)
    if (type === 'IHDR') {
      header = { width: body.readUInt32BE(0), height: body.readUInt32BE(4), depth: body[8], colour: body[9], interlace: body[12] }
    } else if (type === 'IDAT') {
      data.push(body)
    } else if (type === 'IEND') {
      break
    }
    at += 12 + length
  }
  const channels = channelsOf[header?.colour]
  if (!channels || header.depth !== 8 || header.interlace !== 0)
    throw new Error(`a PNG image this reader does not know: ${JSON.stringify(header)}`)
  const { width, height } = header
  const raw = inflateSync(Buffer.concat(data))
  const row = width * channels
  const pixels = Buffer.alloc(row * height)
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (row + 1)]
    const source = raw.subarray(y * (row + 1) + 1, (y + 1) * (row + 1))
    const line = pixels.subarray(y * row, (y + 1) * row)
    const above = y > 0 ? pixels.subarray((y - 1) * row, y * row) : Buffer.alloc(row)
    const predict = predictors[filter]
    if (!predict) throw new Error(`a PNG row with filter ${filter}`)
    for (let i = 0; i < row; ++i) {
      const left = i >= channels ? line[i - channels] : 0
      const upLeft = i >= channels ? above[i - channels] : 0
      line[i] = (source[i] + predict(left, above[i], upLeft)) & 0xff
    }
  }
  const at = (x, y) => (y * width + x) * channels
  return {
    width,
    height,
    pixel: (x, y) => [...pixels.subarray(at(x, y), at(x, y) + 3)],
    // The same as one number, 0xrrggbb.
    rgb: (x, y) => (pixels[at(x, y)] << 16) | (pixels[at(x, y) + 1] << 8) | pixels[at(x, y) + 2],
  }
}
