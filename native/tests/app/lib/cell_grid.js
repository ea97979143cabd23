// A page that covers its whole view with a grid of cells of distinct colours,
// edges included, and changes them on command; and the check that a window
// shows, pixel for pixel, what the page holds.

export const columns = 13
export const rows = 9

// The page, in `palette`: two palettes differ at every cell. Cells sit on
// whole pixels, so that every device pixel has one colour to show.
export function gridPage(palette) {
  return `<!doctype html><title>Grade</title>
<style>html, body { margin: 0; overflow: hidden; background: #000 } div { position: absolute }</style>
<script>
const palette = ${palette}
const hex = (values) => values.map((v) => (v & 255).toString(16).padStart(2, '0')).join('')
const inverse = (colour) => hex([0, 2, 4].map((i) => 255 - parseInt(colour.slice(i, i + 2), 16)))
const cells = []
const spots = []
const frame = () => new Promise((next) => requestAnimationFrame(next))

function paint(box, colour) {
  box.dataset.colour = colour
  box.style.background = '#' + colour
}

function layout() {
  cells.forEach((cell, i) => {
    const [column, row] = [i % ${columns}, Math.floor(i / ${columns})]
    const left = Math.floor((column * innerWidth) / ${columns})
    const top = Math.floor((row * innerHeight) / ${rows})
    Object.assign(cell.style, {
      left: left + 'px', top: top + 'px',
      width: Math.floor(((column + 1) * innerWidth) / ${columns}) - left + 'px',
      height: Math.floor(((row + 1) * innerHeight) / ${rows}) - top + 'px',
    })
  })
}

addEventListener('DOMContentLoaded', () => {
  for (let i = 0; i < ${columns * rows}; ++i) {
    const cell = document.body.appendChild(document.createElement('div'))
    paint(cell, hex([37 * i + 90 * palette + 40, 113 * i + 53 * palette + 20, 71 * i + 151 * palette + 200]))
    cells.push(cell)
  }
  layout()
})
addEventListener('resize', layout)

window.grid = {
  palette,
  invert(i) { paint(cells[i], inverse(cells[i].dataset.colour)) },
  // One cell inverted at each animation frame.
  async burst(indices) {
    for (const i of indices) {
      this.invert(i)
      await frame()
    }
  },
  // A small square above the cells, in device pixels, of the inverse of the
  // colour under its top left pixel.
  spot(left, top, width, height) {
    const css = (device) => device / devicePixelRatio + 'px'
    const under = document.elementFromPoint(left / devicePixelRatio, top / devicePixelRatio).dataset.colour
    const spot = document.body.appendChild(document.createElement('div'))
    Object.assign(spot.style, { left: css(left), top: css(top), width: css(width), height: css(height) })
    paint(spot, inverse(under))
    spots.push(spot)
  },
  clearSpots() {
    for (const spot of spots.splice(0)) spot.remove()
  },
  // What the page shows: its view's size and its boxes in painting order,
  // in CSS pixels, and the device pixels to one of them.
  state() {
    return {
      palette,
      scale: devicePixelRatio,
      width: innerWidth,
      height: innerHeight,
      boxes: [...cells, ...spots].map((box) => {
        const { left, top, width, height } = box.getBoundingClientRect()
        return { left, top, width, height, colour: box.dataset.colour }
      }),
    }
  },
}
</script>`
}

// The colour of each device pixel of the page's view at `scale`, as packed
// 0xrrggbb values, row by row.
export function expected(state, scale) {
  const width = state.width * scale
  const height = state.height * scale
  const colours = new Int32Array(width * height).fill(-1)
  for (const box of state.boxes) {
    const value = parseInt(box.colour, 16)
    const [x0, y0] = [Math.round(box.left * scale), Math.round(box.top * scale)]
    const [x1, y1] = [Math.min(width, x0 + Math.round(box.width * scale)), Math.min(height, y0 + Math.round(box.height * scale))]
    for (let y = y0; y < y1; ++y) colours.fill(value, y * width + x0, y * width + x1)
  }
  return { width, height, colours }
}

// How many device pixels two expectations of one size differ in.
export function difference(a, b) {
  let count = 0
  for (let i = 0; i < a.colours.length; ++i) if (a.colours[i] !== b.colours[i]) ++count
  return count
}

const text = (value) => value.toString(16).padStart(6, '0')
const near = (shown, value, room = 3) =>
  [16, 8, 0].every((shift) => Math.abs(((shown >> shift) & 255) - ((value >> shift) & 255)) <= room)

// Where `image` (an x11.image or a screenshot) fails to show `want` with its
// top left device pixel at `origin`: null when it shows it all, or a text
// naming the wrong pixels.
export function mismatches(image, origin, want) {
  if (origin.x < 0 || origin.y < 0 || origin.x + want.width > image.width || origin.y + want.height > image.height)
    return `a view of ${want.width} × ${want.height} at ${origin.x}, ${origin.y} does not fit in ${image.width} × ${image.height}`
  let count = 0
  let first = null
  const box = { left: Infinity, top: Infinity, right: -1, bottom: -1 }
  for (let y = 0; y < want.height; ++y)
    for (let x = 0; x < want.width; ++x) {
      const value = want.colours[y * want.width + x]
      const shown = image.rgb(origin.x + x, origin.y + y)
      if (value >= 0 && near(shown, value)) continue
      ++count
      first ??= `${x}, ${y} shows ${text(shown)} for ${value < 0 ? 'nothing' : text(value)}`
      Object.assign(box, { left: Math.min(box.left, x), top: Math.min(box.top, y), right: Math.max(box.right, x), bottom: Math.max(box.bottom, y) })
    }
  if (!count) return null
  return `${count} device pixels wrong, within ${box.left}, ${box.top} – ${box.right}, ${box.bottom}; first ${first}`
}
