#include "new_windows.hpp"

#include "shell/new_window_policy.hpp"
#include "window_label.hpp"
#include "window_settings.hpp"

namespace orvane {

namespace {

// The requesting web view loads the page into the new window itself.
const shell::Url& blank_page() {
  static const shell::Url url = shell::Url::parse("about:blank").value();
  return url;
}

// A page's window is reached through the handle its opening document got;
// a reuse answers null and gives no handle. Once that document is gone from
// every window (reloaded, navigated away, its renderer killed, replaced by the
// recovery page), no page can close the window any more, and it would stay
// open over the screen for good. The document that asks now is then given a
// window of its own: the old one closes and a new one opens in its place. A
// window is never closed under the document that asks from inside it.
bool orphaned(const shell::Application& app, const shell::Window& window,
              const shell::NewWindowRequest& request) {
  const shell::DocumentId opener = window.opened_by();
  if (opener == 0 || app.shows_document(opener)) return false;
  return request.opener_document == 0 || window.document() != request.opener_document;
}

}  // namespace

shell::NewWindowResponse handle_new_window(shell::Application& app,
                                           shell::NewWindowRequest& request) {
  const std::string label = window_label(request.url);
  auto existing = app.window(label);
  if (existing && orphaned(app, *existing, request) && existing->close().ok()) existing.reset();
  if (existing) {
    // Each step is tried whatever became of the one before.
    if (shell::may_navigate_found_window(request.url, request.opener_address))
      (void)existing->navigate(request.url);
    (void)existing->show();
    (void)existing->focus();
    return shell::NewWindowResponse::deny();
  }
  shell::WindowBuilder builder(app, label, blank_page());
  builder.features(request);
  auto window = apply_window_settings(builder).build();
  if (!window) return shell::NewWindowResponse::deny();
  return shell::NewWindowResponse::create(std::move(window).value());
}

}  // namespace orvane
