// A client of the engine's remote inspector: the list of inspectable pages,
// one connection per web view, and script evaluation in its current page.
import WebSocket from 'ws'
import { until, within } from './wait.js'

function unescapeHtml(text) {
  return text.replace(/&(amp|lt|gt|quot|#39);/g, (_, name) =>
    ({ amp: '&', lt: '<', gt: '>', quot: '"', '#39': "'" })[name])
}

// The inspector's start page is HTML: one table row per web view, with the
// page's title, its URL and the socket path of that web view.
export async function listTargets(port) {
  const response = await fetch(`http://127.0.0.1:${port}/`)
  const html = await response.text()
  const rows = html.split('<tr>').slice(1)
  return rows.map((row) => ({
    title: unescapeHtml(/class="targetname">([^<]*)</.exec(row)?.[1] ?? ''),
    url: unescapeHtml(/class="targeturl">([^<]*)</.exec(row)?.[1] ?? ''),
    socket: /(\/socket\/\d+\/\d+\/WebPage)/.exec(row)?.[1],
  })).filter((target) => target.socket)
}

// Waits for a web view whose page address satisfies `matches` and connects
// to it; views whose socket is in `known` are passed over. The list may
// still show a page whose renderer is being replaced, and a connection to
// it is then closed or hears nothing: after a few seconds the list is read
// again, until `timeout`.
export async function connectPage(port, { matches = () => true, known = new Set(), what = 'a page', timeout = 30000 } = {}) {
  const deadline = Date.now() + timeout
  for (;;) {
    const target = await until(`${what} in the inspector's list`, async () =>
      (await listTargets(port)).find((t) => !known.has(t.socket) && matches(t.url)),
    { timeout: Math.max(1, deadline - Date.now()) })
    const page = new Page(`ws://127.0.0.1:${port}${target.socket}`)
    const last = deadline - Date.now() <= silence
    try {
      await page.opened(last ? Math.max(1, deadline - Date.now()) : silence)
      return page
    } catch (error) {
      page.close()
      if (last) throw error
      await new Promise((resolve) => setTimeout(resolve, 100))
    }
  }
}
const silence = 5000

// One web view. Navigations to another origin swap the engine's target for a
// provisional one, which it announces before committing it; evaluation always
// goes to the committed target of the moment.
export class Page {
  #socket
  #next = 0
  #pending = new Map()  // inner id -> { resolve, reject, target }
  #envelopes = new Map()  // envelope id -> inner id
  #listeners = new Set()
  #current = null
  #closed = false
  #error = null

  constructor(url) {
    this.events = []  // every event of every target, in order
    this.#socket = new WebSocket(url)
    this.#socket.on('message', (data) => this.#receive(JSON.parse(data.toString())))
    this.#socket.on('close', () => {
      this.#closed = true
      for (const call of this.#pending.values()) call.reject(new Error(this.#closedText()))
      this.#pending.clear()
    })
    this.#socket.on('error', (error) => { this.#error = error })
  }

  get target() { return this.#current }

  #closedText() {
    return `the inspector connection closed${this.#error ? ` (${this.#error.message})` : ''}`
  }

  opened(timeout = 30000) {
    return until('the inspector to announce the page', () => {
      if (this.#closed) throw new Error(this.#closedText())
      return this.#current
    }, { timeout })
  }

  #receive(message) {
    const { method, params } = message
    if (message.id !== undefined) {
      // The envelope's own answer: only a failure to deliver matters.
      const inner = this.#envelopes.get(message.id)
      this.#envelopes.delete(message.id)
      const call = this.#pending.get(inner)
      if (message.error && call) {
        this.#pending.delete(inner)
        call.reject(new Error(message.error.message))
      }
      return
    }
    if (method === 'Target.targetCreated') {
      if (!params.targetInfo.isProvisional && !this.#current) this.#current = params.targetInfo.targetId
    } else if (method === 'Target.didCommitProvisionalTarget') {
      this.#current = params.newTargetId
    } else if (method === 'Target.targetDestroyed') {
      if (this.#current === params.targetId) this.#current = null
      for (const [id, call] of this.#pending) {
        if (call.target !== params.targetId) continue
        this.#pending.delete(id)
        call.reject(new Error('the page went away before it answered'))
      }
    } else if (method === 'Target.dispatchMessageFromTarget') {
      const inner = JSON.parse(params.message)
      const call = inner.id !== undefined && this.#pending.get(inner.id)
      if (call) {
        this.#pending.delete(inner.id)
        if (inner.error) call.reject(new Error(inner.error.message))
        else call.resolve(inner.result)
        return
      }
      this.#event({ ...inner, target: params.targetId })
      return
    }
    if (method) this.#event(message)
  }

  #event(event) {
    this.events.push(event)
    for (const listener of this.#listeners) listener(event)
  }

  // Sends a command of the inspector's protocol to the current target.
  async send(method, params = {}, { timeout = 30000 } = {}) {
    const target = await until('a committed page to send to', () => this.#closed || this.#current, { timeout })
    if (this.#closed) throw new Error(this.#closedText())
    const id = ++this.#next
    const answer = new Promise((resolve, reject) => this.#pending.set(id, { resolve, reject, target }))
    const envelope = ++this.#next
    this.#envelopes.set(envelope, id)
    this.#socket.send(JSON.stringify({
      id: envelope,
      method: 'Target.sendMessageToTarget',
      params: { targetId: target, message: JSON.stringify({ id, method, params }) },
    }))
    try {
      return await within(`the page to answer ${method}`, answer, timeout)
    } finally {
      this.#pending.delete(id)
    }
  }

  // The value of the expression in the page's own world, awaited when it is a
  // promise, returned by value. A thrown exception or a rejection becomes an
  // Error whose message is its text.
  async evaluate(expression, { timeout = 30000 } = {}) {
    const wrapped = `(async () => (${expression}\n))()`
    const started = await this.send('Runtime.evaluate', { expression: wrapped }, { timeout })
    if (started.wasThrown) throw new Error(started.result.description)
    const settled = await this.send('Runtime.awaitPromise', {
      promiseObjectId: started.result.objectId,
      returnByValue: true,
    }, { timeout })
    const { result } = settled
    if (settled.wasThrown) throw new Error(result.description ?? String(result.value))
    return result.value
  }

  // Runs `script` in the page just after this call has returned, for a
  // script that navigates away: the page that would answer a second request
  // may be gone by then, so this one asks for nothing more.
  async act(script) {
    const expression = `void setTimeout(() => { ${script}\n }, 0)`
    const done = await this.send('Runtime.evaluate', { expression })
    if (done.wasThrown) throw new Error(done.result.description)
  }

  // Resolves with the first event (past or future) that satisfies `matches`.
  waitForEvent(what, matches, { timeout = 30000 } = {}) {
    const past = this.events.find(matches)
    if (past) return Promise.resolve(past)
    let listener
    const arrived = new Promise((resolve) => {
      listener = (event) => { if (matches(event)) resolve(event) }
      this.#listeners.add(listener)
    })
    return within(what, arrived, timeout).finally(() => this.#listeners.delete(listener))
  }

  // Waits until the current page's address satisfies `matches`, and returns it.
  async waitForAddress(what, matches, { timeout = 30000 } = {}) {
    return until(what, async () => {
      const address = await this.evaluate('location.href', { timeout: 5000 })
      return matches(address) && address
    }, { timeout })
  }

  close() {
    this.#socket.close()
  }
}
