// One product's build, as its operator meets it: the start page takes on
// the product the program answers for (its name, colour and logo, as drawn
// on the screen), a server of each other product is refused by name, and
// its saved servers live in a data directory of its own. Run once for each
// product the tree builds (ORVANE_PRODUCT).
import assert from 'node:assert/strict'
import { existsSync } from 'node:fs'
import path from 'node:path'
import { test } from 'node:test'
import { makeHome, testbed, until, x11 } from './harness.js'
import { ofHue, rgb } from './lib/pixels.js'
import { product, products } from './lib/product.js'

const bed = testbed()
const accent = rgb(product.colour)
const others = Object.values(products).filter((p) => p.key !== product.key)

const taken = (page) => until('the product to be taken on', async () =>
  (await page.evaluate('document.title')) === product.name)

// The box of the element, in pixels of the X window that shows the page.
async function boxOf(page, window, selector) {
  const box = await page.evaluate(`(() => {
    const box = document.querySelector(${JSON.stringify(selector)}).getBoundingClientRect()
    return { left: box.left, top: box.top, width: box.width, height: box.height, view: innerHeight }
  })()`)
  const { height } = await x11.geometry(await bed.display(), window)
  return { ...box, top: box.top + height - box.view }
}

// How many pixels of the box show the accent.
function accentPixels(shown, box) {
  let count = 0
  for (let y = Math.ceil(box.top); y < box.top + box.height; ++y)
    for (let x = Math.ceil(box.left); x < box.left + box.width; ++x) count += ofHue(shown.pixel(x, y), accent)
  return count
}

test(`the start page answers for ${product.name}: its name, colour and logo`, async () => {
  const { app, page } = await bed.launch()
  assert.equal(await page.evaluate("shell.invoke('produto')"), product.key)
  await taken(page)
  const display = await bed.display()
  const window = await bed.mainWindow(app)
  await until('the window to take the name', async () => (await x11.title(display, window)) === product.name)

  // The logo is the product's own, and it decodes.
  await until('the logo to load', () => page.evaluate("document.getElementById('logo').complete"))
  assert.deepEqual(await page.evaluate(`(() => {
    const logo = document.getElementById('logo')
    return [logo.getAttribute('src'), logo.alt, logo.naturalWidth > 0]
  })()`), [`marcas/logo-${product.key}.png`, product.name, true])

  // What reaches the screen: the logo's symbol and name, and the button
  // that opens, in the product's colour.
  await page.evaluate(`(() => {
    const field = document.getElementById('endereco')
    field.value = '127.0.0.1:1'
    field.dispatchEvent(new Event('input', { bubbles: true }))
  })()`)
  const logo = await boxOf(page, window, '#logo')
  const button = await boxOf(page, window, '#abrir')
  await until('the logo and the ready button to be drawn in the accent', async () => {
    const shown = await x11.image(display, window)
    return accentPixels(shown, logo) > logo.width * logo.height / 20 &&
      accentPixels(shown, button) > button.width * button.height / 2
  })
})

test(`a server of each other product is refused by its name, and nothing is stored`, async () => {
  const role = { papel: null }
  const server = await bed.server({
    '/api/papel': () => ({ headers: { 'content-type': 'application/json' }, body: JSON.stringify(role) }),
  })
  const { page } = await bed.launch()
  await taken(page)
  for (const other of others) {
    role.papel = other.key
    await page.evaluate(`(() => {
      document.getElementById('msg').replaceChildren()
      const field = document.getElementById('endereco')
      field.value = ${JSON.stringify(server.origin)}
      field.dispatchEvent(new Event('input', { bubbles: true }))
      document.getElementById('novo').requestSubmit()
    })()`)
    const message = await until(`the refusal of ${other.key}`, async () =>
      (await page.evaluate("document.getElementById('msg').textContent")) || null)
    assert.equal(message, `Esse endereço é de um ${other.name}. Abra pelo aplicativo ${other.name}.`)
  }
  assert.deepEqual(await page.evaluate("[localStorage.getItem('orvane-servidores'), localStorage.getItem('orvane-ultimo')]"), [null, null])
  assert.equal(server.requests.length, others.length)
})

test(`its saved servers live in its own data directory, ${product.identifier}`, async () => {
  const home = await makeHome()
  const { app, page } = await bed.launch({ home })
  await page.evaluate("localStorage.setItem('orvane-servidores', '[]')")
  await bed.quit(app)
  assert.ok(existsSync(path.join(home.XDG_DATA_HOME, product.identifier)), 'no data directory of its own')
  for (const other of others)
    assert.ok(!existsSync(path.join(home.XDG_DATA_HOME, other.identifier)), `${other.identifier} was made`)
})

// Another product's program, started by the same user while this one runs,
// is a program of its own: neither hands over to the other, and neither
// sees the other's saved servers.
const neighbour = others.find((p) => p.built)
test(`${neighbour?.name ?? 'another product'} runs beside it for the same user, with its own saved servers`, { skip: !neighbour && 'the tree builds one product' }, async () => {
  const home = await makeHome()
  const mine = await bed.launch({ home })
  await taken(mine.page)
  await mine.page.evaluate("localStorage.setItem('orvane-servidores', '[]')")
  const theirs = await bed.launch({ home, program: neighbour.binary })
  assert.equal(await theirs.page.evaluate("shell.invoke('produto')"), neighbour.key)
  assert.notEqual(theirs.app.pid, mine.app.pid)
  const display = await bed.display()
  for (const app of [mine.app, theirs.app]) assert.equal((await x11.windowsOf(display, app.pid)).length, 1)
  assert.equal(await theirs.page.evaluate("localStorage.getItem('orvane-servidores')"), null)
  assert.equal(await mine.page.evaluate("shell.invoke('produto')"), product.key)
})
