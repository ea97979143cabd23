// A product's Debian package, made by CPack from this build: what dpkg-deb
// and lintian say of it, and the program unpacked from it into a scratch
// root, which starts, and whose desktop entry and icons a desktop finds
// there. Run once for each product the tree builds.
import assert from 'node:assert/strict'
import { execFile } from 'node:child_process'
import { readdir, readFile } from 'node:fs/promises'
import path from 'node:path'
import { fileURLToPath } from 'node:url'
import { promisify } from 'node:util'
import { test } from 'node:test'
import { testbed, until, x11 } from './harness.js'
import { makeHome, temporaryDir } from './lib/app.js'
import { product } from './lib/product.js'

const run = promisify(execFile)
const here = path.dirname(fileURLToPath(import.meta.url))
const build = process.env.ORVANE_BUILD_DIR ?? path.resolve(here, '../../../build')
const lookup = process.env.ORVANE_DESKTOP_LOOKUP ?? path.join(build, 'tests/app/desktop_lookup')
const id = product.identifier
const program = product.program
const bed = testbed()

const output = async (command, args, options) => (await run(command, args, { maxBuffer: 1 << 24, ...options })).stdout

// The product's package alone is made once, for every test of the file.
const made = (async () => {
  const directory = await temporaryDir('orvane-apptest-package-')
  await run('cpack', ['-G', 'DEB', '-B', directory, '-D', `CPACK_COMPONENTS_ALL=${product.key}`], { cwd: build, maxBuffer: 1 << 24 })
  const name = (await readdir(directory)).find((file) => file.endsWith('.deb'))
  const root = await temporaryDir('orvane-apptest-root-')
  const deb = path.join(directory, name)
  await run('dpkg-deb', ['--extract', deb, root])
  return { name, deb, root }
})()

test('the package is named after the product, versioned by the project, and depends on what the binary links', async () => {
  const { name, deb } = await made
  const version = /project\(orvane VERSION ([\d.]+)/.exec(await readFile(path.resolve(here, '../../CMakeLists.txt'), 'utf8'))[1]
  const arch = (await output('dpkg', ['--print-architecture'])).trim()
  assert.equal(name, `${program}_${version}_${arch}.deb`)
  const field = async (key) => (await output('dpkg-deb', ['--field', deb, key])).trim()
  assert.equal(await field('Package'), program)
  assert.match(await field('Description'), new RegExp(`^Operator screen of ${product.name} servers`))
  assert.equal(await field('Version'), version)
  const depends = (await field('Depends')).split(/,\s*/).map((d) => d.split(' ')[0])
  // Debian 13 renamed the libraries whose interface took a 64-bit time_t.
  for (const library of [/^libwebkitgtk-6\.0-4$/, /^libgtk-4-1$/, /^libcurl4(t64)?$/, /^libbrotli1$/, /^libc6$/])
    assert.ok(depends.some((d) => library.test(d)), `Depends: ${depends.join(', ')}`)
})

test('the package holds the stripped program, its desktop entry, metainfo, icons, manual and documents', async () => {
  const { deb, root } = await made
  const files = (await output('dpkg-deb', ['--contents', deb])).split('\n')
    .map((line) => line.split(/\s+/).slice(5).join(' ')).filter((file) => file && !file.endsWith('/'))
  const icons = [16, 24, 32, 48, 64, 256].map((size) => `./usr/share/icons/hicolor/${size}x${size}/apps/${id}.png`)
  assert.deepEqual(files.sort(), [
    `./usr/bin/${program}`,
    `./usr/share/applications/${id}.desktop`,
    `./usr/share/doc/${program}/changelog.gz`,
    `./usr/share/doc/${program}/copyright`,
    ...icons,
    `./usr/share/icons/hicolor/scalable/apps/${id}.svg`,
    `./usr/share/man/man1/${program}.1.gz`,
    `./usr/share/metainfo/${id}.metainfo.xml`,
  ].sort())
  const sections = await output('readelf', ['--section-headers', '--wide', path.join(root, 'usr/bin', program)])
  assert.doesNotMatch(sections, /\.symtab|\.debug_/, 'the program is not stripped')
})

test('lintian finds no error in the package', async () => {
  const { deb } = await made
  // lintian exits non-zero on errors only with --fail-on error; its other
  // findings are shown when it fails.
  await run('lintian', ['--fail-on', 'error', '--tag-display-limit', '0', deb], { maxBuffer: 1 << 24 })
    .catch((error) => assert.fail(`lintian: ${error.stdout}${error.stderr}`))
})

test('the unpacked program starts, and a desktop finds its entry and icons in the scratch root', async () => {
  const { root } = await made
  const share = path.join(root, 'usr/share')
  // The system's own data stays behind it, as on a desktop: the hicolor
  // theme's index, of a package the toolkit depends on, lays out its folders.
  const dataDirs = `${share}:/usr/share`
  const display = await bed.display()
  const home = await makeHome()
  const found = Object.fromEntries((await output(lookup, [`${id}.desktop`], {
    env: { PATH: `${path.join(root, 'usr/bin')}:${process.env.PATH}`, DISPLAY: display, GDK_BACKEND: 'x11', XDG_DATA_DIRS: dataDirs, ...home },
  })).trim().split('\n').map((line) => line.split(/=(.*)/s).slice(0, 2)))
  assert.deepEqual(found, {
    entry: path.join(share, `applications/${id}.desktop`),
    executable: program,
    icon: id,
    icon48: path.join(share, `icons/hicolor/48x48/apps/${id}.png`),
    icon40: path.join(share, `icons/hicolor/scalable/apps/${id}.svg`),
  })

  const { app, page } = await bed.launch({ home, program: path.join(root, 'usr/bin', program), extraEnv: { XDG_DATA_DIRS: dataDirs } })
  // The start page comes out of the stripped program and names itself.
  await until('the start page to name itself', async () => (await page.evaluate('document.title')) === product.name)
  assert.deepEqual(await x11.wmClass(display, await bed.mainWindow(app)), [id, id])
})
