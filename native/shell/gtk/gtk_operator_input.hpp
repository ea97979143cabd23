#pragma once
// When the operator last clicked or typed in a window of the application:
// the gesture that lets a page start a download. Pages cannot fake it, as
// they can a click of their own.
#include <webkit/webkit.h>

#include <chrono>
#include <memory>
#include <optional>

namespace shell::gtk {

struct OperatorInput {
  std::optional<std::chrono::steady_clock::time_point> last;
};

// Notes every press of a button or a key in `view` in `input`, leaving the
// event to the view.
void follow_operator_input(WebKitWebView* view, const std::shared_ptr<OperatorInput>& input);

}  // namespace shell::gtk
