// However long a server stays away and however many tries the recovery page
// makes, the window's history keeps one entry for the screen: once the
// server is back, Back and Forward walk the pages the operator saw, never a
// trail of failed tries.
import assert from 'node:assert/strict'
import { test } from 'node:test'
import { testbed, until, x11 } from './harness.js'
import { frontDoor } from './lib/front_door.js'
import { openScreen } from './lib/screen.js'

const bed = testbed()
const unreachableTitle = 'Servidor fora do ar'
const screen = (name) => `<!doctype html><title>${name}</title><h1>${name}</h1>`
const back = screen('Tela do servidor')

// The ways a screen goes away: its server stops answering, whose pauses grow
// from 2 s, or a proxy in front of it answers 503 and asks for 2 s each time.
const outages = [
  { kind: 'no answer', tries: 2, down: (s) => s.door.close(), up: (s) => s.door.open() },
  {
    kind: 'a 503',
    tries: 4,
    down: (s) => { s.answer = { status: 503, headers: { 'retry-after': '2' }, body: screen('Manutenção') } },
    up: (s) => { s.answer = back },
  },
]

// And the ways the window meets it: the screen it shows is reloaded (the
// history is to stay as it was), or the operator goes to the screen from
// another page (it gets the one entry a load that worked would have left).
const meetings = [
  {
    how: 'reloading the screen',
    added: 0,
    async before(s) { await openScreen(s.page, s.address) },
    go: (s) => x11.key(s.display, s.window, 'ctrl+r'),
  },
  {
    how: 'going to the screen',
    added: 1,
    async before() {},
    go: (s) => s.page.act(`location.href = ${JSON.stringify(s.address)}`),
  },
]

// Each recovery page that comes, counted once, with the history length it
// sees: a mark set in one page is gone in the next.
async function watchRecoveryPages(page, count) {
  const lengths = []
  await until(`${count} recovery pages`, async () => {
    const now = await page.evaluate(`(() => {
      if (document.title !== ${JSON.stringify(unreachableTitle)} || window.contada) return null
      window.contada = true
      return history.length
    })()`, { timeout: 5000 })
    if (now !== null) lengths.push(now)
    return lengths.length >= count
  }, { timeout: 40000, interval: 100 })
  return lengths
}

// The main window on a page of a server, behind a door, whose screen
// `/tela?canal=1` answers what `s.answer` holds.
async function screenBehindADoor() {
  const { app, page } = await bed.launch()
  const s = { page, display: await bed.display(), window: await bed.mainWindow(app), answer: back }
  const server = await bed.server({ '/antes': screen('Antes'), '/tela': () => s.answer })
  s.door = await frontDoor(server, bed.own)
  s.address = s.door.url('/tela?canal=1')
  s.earlier = s.door.url('/antes')
  await openScreen(page, s.earlier)
  return s
}

// Back on the screen with `length` entries, of which the one before is the
// page before it, and the screen's own is live: Forward shows it again.
async function historyAfterwards(s, length) {
  const { page } = s
  await until('the window to return to the screen', async () =>
    (await page.evaluate('[location.href, document.title]', { timeout: 5000 })).join(' ') ===
      `${s.address} Tela do servidor`, { timeout: 30000, interval: 100 })
  assert.equal(await page.evaluate('history.length'), length)
  await page.act('history.back()')
  await page.waitForAddress('the page before the screen', (a) => a === s.earlier)
  await page.act('history.forward()')
  await page.waitForAddress('the screen again', (a) => a === s.address)
  await until('the screen to show', async () =>
    (await page.evaluate('document.title', { timeout: 5000 })) === 'Tela do servidor')
}

for (const outage of outages) {
  for (const meeting of meetings) {
    test(`${outage.kind} met by ${meeting.how}: the tries add nothing to the history`, async () => {
      const s = await screenBehindADoor()
      await meeting.before(s)
      const expected = (await s.page.evaluate('history.length')) + meeting.added

      await outage.down(s)
      await meeting.go(s)
      // The first page, then one for each automatic try that failed.
      const lengths = await watchRecoveryPages(s.page, outage.tries + 1)
      assert.deepEqual(lengths, lengths.map(() => expected))

      await outage.up(s)
      await historyAfterwards(s, expected)
    })
  }
}

test("the operator's own tries, by the page's button or the menu, add nothing either", async () => {
  const s = await screenBehindADoor()
  await openScreen(s.page, s.address)
  const expected = await s.page.evaluate('history.length')
  await s.door.close()
  await x11.key(s.display, s.window, 'ctrl+r')

  const button = () => bed.clickOn(s.window, s.page, '#agora')
  const menu = () => x11.key(s.display, s.window, 'ctrl+r')
  const lengths = []
  for (const tryNow of [button, menu, button, menu]) {
    lengths.push(...await watchRecoveryPages(s.page, 1))
    await tryNow()
  }
  lengths.push(...await watchRecoveryPages(s.page, 1))
  assert.deepEqual(lengths, lengths.map(() => expected))

  await s.door.open()
  await button()
  await historyAfterwards(s, expected)
})
