#pragma once
// The script every window runs at the start of each document of its main
// frame. It turns window.open with a name, and clicks on links that name a
// target, into requests for a new window, so that all of them reach the
// new-window handler alike.
#include <string_view>

namespace orvane {

inline constexpr std::string_view page_script = R"js((() => {
  const abrir = window.open.bind(window)
  window.open = (url, _nome, recursos) => abrir(url, '_blank', recursos)
  document.addEventListener('click', (e) => {
    const a = e.target instanceof Element ? e.target.closest('a[target]') : null
    if (!a || !a.href || ['_self', '_top', '_parent', '_blank'].includes(a.target)) return
    if (e.defaultPrevented || e.button !== 0 || e.metaKey || e.ctrlKey || e.shiftKey || e.altKey) return
    e.preventDefault()
    abrir(a.href, '_blank')
  }, true)
})())js";

}  // namespace orvane
