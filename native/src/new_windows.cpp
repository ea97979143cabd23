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

}  // namespace

shell::NewWindowResponse handle_new_window(shell::Application& app,
                                           shell::NewWindowRequest& request) {
  const std::string label = window_label(request.url);
  if (auto existing = app.window(label)) {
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
