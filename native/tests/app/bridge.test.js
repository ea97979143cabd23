// The start page in the main window calling through the bridge: the
// program's command, names that are no command, and the shell's operations.
import assert from 'node:assert/strict'
import { before, test } from 'node:test'
import { testbed, until, x11 } from './harness.js'
import { product } from './lib/product.js'

const bed = testbed()
let app, page, display

before(async () => {
  display = await bed.display()
  ;({ app, page } = await bed.launch())
  await until('the start page to set its title', async () =>
    (await page.evaluate('document.title')) === product.name)
})

// Every outcome of one call, as the page sees it.
const outcome = (name, args) => page.evaluate(`shell.invoke(${JSON.stringify(name)}${
  args === undefined ? '' : `, ${JSON.stringify(args)}`}).then(
    (value) => ({ resolved: value }),
    (reason) => ({ rejected: reason, type: typeof reason }))`)

test('produto answers "playout", whatever arguments it is given', async () => {
  for (const args of [undefined, {}, { endereco: 'http://127.0.0.1:1' }, { produto: 'gc' }, [1, 2], null]) {
    assert.deepEqual(await outcome('produto', args), { resolved: 'playout' }, JSON.stringify(args))
  }
})

test('a name that is not a command is refused with the name as called', async () => {
  const names = [
    'Produto', 'PRODUTO', 'produto ', ' produto', 'produto\n', 'produt', 'produtos',
    'testar-servidor', 'Testar_servidor', 'testar_servidor ', 'nada', '',
    'core:window:nada', 'core:app:name ', 'CORE:APP:NAME',
  ]
  for (const name of names) {
    assert.deepEqual(await outcome(name), { rejected: `Command ${name} not found`, type: 'string' },
      JSON.stringify(name))
  }
})

test('the shell tells the start page about the application and its window', async () => {
  const window = await bed.mainWindow(app)
  const cases = [
    ['core:app:name', product.name],
    ['core:app:version', '0.1.0'],
    ['core:app:identifier', product.identifier],
    ['core:window:title', await x11.title(display, window)],
    ['core:window:is_maximized', false],
  ]
  for (const [name, value] of cases) assert.deepEqual(await outcome(name), { resolved: value }, name)
})

// The shell offers pages no operation that changes the window: those names
// are no command at all.
test('asking the shell to close, resize or retitle the window is refused and changes nothing', async () => {
  const window = await bed.mainWindow(app)
  const before = {
    geometry: await x11.geometry(display, window),
    title: await x11.title(display, window),
    view: await page.evaluate('[innerWidth, innerHeight]'),
  }
  const calls = [
    ['core:window:close', {}],
    ['core:window:set_size', { width: 1200, height: 800 }],
    ['core:window:set_title', { title: 'invadido' }],
  ]
  for (const [name, args] of calls) {
    assert.deepEqual(await outcome(name, args), { rejected: `Command ${name} not found`, type: 'string' })
  }
  // Each refusal came back after the native side would have acted.
  assert.ok(app.running, 'the application ended')
  assert.deepEqual(await x11.windowsOf(display, app.pid), [window])
  assert.deepEqual(await x11.geometry(display, window), before.geometry)
  assert.equal(await x11.title(display, window), before.title)
  assert.deepEqual(await outcome('core:window:title'), { resolved: before.title })
  assert.deepEqual(await page.evaluate('[innerWidth, innerHeight]'), before.view)
  assert.deepEqual(await outcome('produto'), { resolved: 'playout' })
})
