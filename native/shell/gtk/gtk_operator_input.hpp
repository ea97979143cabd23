#pragma once
// When the operator last clicked or typed in a window of the application:
// the gesture that lets a page start a download. Pages cannot fake it, as
// they can a click of their own.
#include <webkit/webkit.h>

#include <chrono>
#include <memory>

namespace shell::gtk {

struct OperatorInput {
  std::chrono::steady_clock::time_point last{};
  bool within(std::chrono::steady_clock::duration span) const {
    return last != std::chrono::steady_clock::time_point{} &&
           std::chrono::steady_clock::now() - last < span;
  }
};

// Notes every press of a button or a key in `view` in `input`, leaving the
// event to the view.
void follow_operator_input(WebKitWebView* view, const std::shared_ptr<OperatorInput>& input);

}  // namespace shell::gtk
