#pragma once
#include <memory>

namespace shell::detail {
struct AppState;
struct WindowState;
}  // namespace shell::detail

namespace shell::gtk {

// What an operator expects of a browser engine, given to every window's web
// view: the recovery page and renderer restarts, downloads, refused
// permission requests, zoom, printing and full screen. Call while building
// the window, before it is shown.
void attach_browser_behaviours(detail::AppState& app,
                               const std::shared_ptr<detail::WindowState>& window);

}  // namespace shell::gtk
