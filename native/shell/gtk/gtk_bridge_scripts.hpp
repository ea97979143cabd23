#pragma once
// The two halves of the bridge inside a page.
//
// The page object lives in the page's own world, on every page, so a server's
// screen sees the same object as the start page. It hands each call to the
// relay through a cancelable DOM event; the relay cancels the event to say it
// took the call. The relay lives in an isolated world that the engine creates
// only in top frames of the local origin, and only that world can reach the
// native handler: on any other page nothing takes the event and the call is
// refused in the page itself, before anything native runs.
#include <string_view>

namespace shell::gtk {

inline constexpr std::string_view bridge_world = "shell-bridge";
inline constexpr std::string_view bridge_handler = "shell";

inline constexpr std::string_view page_object_script = R"JS((() => {
  const pending = new Map()
  let next = 0
  window.addEventListener('shell:answer', (event) => {
    if (typeof event.detail !== 'string') return
    let answer
    try { answer = JSON.parse(event.detail) } catch { return }
    const call = pending.get(answer.id)
    if (!call) return
    pending.delete(answer.id)
    if (answer.ok) call.resolve(answer.value)
    else call.reject(answer.value)
  })
  const invoke = (command, args = {}) => new Promise((resolve, reject) => {
    const id = ++next
    const name = String(command)
    let request
    try { request = JSON.stringify({ id, cmd: name, args }) } catch (error) { reject(String(error)); return }
    pending.set(id, { resolve, reject })
    const event = new CustomEvent('shell:request', { detail: request, cancelable: true })
    if (window.dispatchEvent(event)) {
      pending.delete(id)
      reject(`Command ${name} not allowed by ACL`)
    }
  })
  Object.defineProperty(window, 'shell', {
    value: Object.freeze({ invoke }), configurable: true, writable: true, enumerable: false,
  })
})())JS";

// A web view that a page opens runs its opener's scripts, so the relay's
// source cannot tell windows apart. The native side hands each view's relay
// the view's secret after every commit, and answers in the reply to the
// message, which reaches only the document that sent it. The size limit
// counts UTF-8 bytes, as the native end does: LIMIT and TOO_LARGE are
// filled in from there.
inline constexpr std::string_view relay_script_template = R"JS((() => {
  const native = window.webkit.messageHandlers.shell
  const limit = LIMIT
  const tooLarge = TOO_LARGE
  let token = null
  const waiting = []
  const toPage = (text) => window.dispatchEvent(new CustomEvent('shell:answer', { detail: text }))
  const fail = (id, reason) => toPage(JSON.stringify({ id, ok: false, value: reason }))
  // Every UTF-16 unit is at least one byte and at most three.
  const exceeds = (text) => text.length > limit ||
    (text.length * 3 > limit && new TextEncoder().encode(text).length > limit)
  const send = ({ id, request }) =>
    native.postMessage({ token, page: location.href, id, request }).then(
      (text) => { if (typeof text === 'string') toPage(text) },
      (error) => fail(id, String(error)))
  globalThis.shellRelay = Object.freeze({
    identify(secret) {
      token = secret
      waiting.splice(0).forEach(send)
    },
  })
  window.addEventListener('shell:request', (event) => {
    if (typeof event.detail !== 'string') return
    let id
    try { id = JSON.parse(event.detail).id } catch { return }
    event.preventDefault()
    if (exceeds(event.detail)) {
      fail(id, tooLarge)
      return
    }
    const call = { id, request: event.detail }
    if (token === null) waiting.push(call)
    else send(call)
  })
})())JS";

}  // namespace shell::gtk
