// What a server check costs the start page: `testar_servidor` on a loopback
// server, called from the page through the bridge and timed in the page, and
// `produto`, the bridge alone. The application runs in a home of its own
// with the engine's inspector on loopback (the app tests' harness).
//
//   node bench/page_probe.mjs SERVER_ADDRESS [BATCHES]
//
// Prints, per command, min, median and max over batches of the mean time of
// one call in microseconds. The page's clock is coarse, so calls are timed
// in batches of 20.
import path from 'node:path'
import { fileURLToPath } from 'node:url'

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..')
const { startApp } = await import(path.join(root, 'native/tests/app/lib/app.js'))
const { connectPage } = await import(path.join(root, 'native/tests/app/lib/inspector.js'))

const [address, batchesText = '15'] = process.argv.slice(2)
if (!address) {
  console.error('usage: node bench/page_probe.mjs SERVER_ADDRESS [BATCHES]')
  process.exit(2)
}
const batches = Math.max(1, Number(batchesText))
const calls = 20

const app = await startApp({ display: process.env.DISPLAY })
try {
  const page = await connectPage(app.inspectorPort, {
    matches: (url) => url.includes('index.html'),
    what: 'the start page',
  })
  await page.evaluate(`new Promise((ok) => { const t = setInterval(() => {
    if (document.title === 'Orvane Playout') { clearInterval(t); ok() } }, 10) })`)
  for (const [name, args] of [
    ['testar_servidor', { endereco: address }],
    ['produto', {}],
  ]) {
    const means = await page.evaluate(`(async () => {
      const means = []
      for (let b = 0; b < ${batches}; ++b) {
        const started = performance.now()
        for (let i = 0; i < ${calls}; ++i) await shell.invoke(${JSON.stringify(name)}, ${JSON.stringify(args)})
        means.push((performance.now() - started) / ${calls} * 1000)
      }
      return means
    })()`, { timeout: 120000 })
    means.sort((a, b) => a - b)
    const median = means[Math.floor(means.length / 2)]
    console.log(`${name.padEnd(16)} min ${means[0].toFixed(1).padStart(8)} us   median ` +
      `${median.toFixed(1).padStart(8)} us   max ${means.at(-1).toFixed(1).padStart(8)} us   ` +
      `(${batches} batches of ${calls} calls from the page)`)
  }
  page.close()
} finally {
  await app.stop()
}
