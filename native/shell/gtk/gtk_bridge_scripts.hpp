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

// "@TOKEN@" is replaced by the web view's secret.
inline constexpr std::string_view relay_script = R"JS((() => {
  const token = '@TOKEN@'
  const native = window.webkit.messageHandlers.shell
  const limit = 1 << 20
  window.addEventListener('shell:request', (event) => {
    if (typeof event.detail !== 'string') return
    let id
    try { id = JSON.parse(event.detail).id } catch { return }
    event.preventDefault()
    const answer = (text) => window.dispatchEvent(new CustomEvent('shell:answer', { detail: text }))
    const fail = (message) => answer(JSON.stringify({ id, ok: false, value: message }))
    if (event.detail.length > limit) { fail('the call is too large'); return }
    native.postMessage(JSON.stringify({ token, page: location.href, request: event.detail }))
      .then(answer, (error) => fail(String(error)))
  })
})())JS";

}  // namespace shell::gtk
