#pragma once
// A stand-in for the windowing backend, so that the program's handlers run
// without a display: it keeps its windows in a map, records every operation
// on them in order, and fails the operations a test names. It defines the
// backend's own symbols, so no test that links it may link a real backend.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "shell/application.hpp"
#include "shell/window.hpp"

namespace shell::detail {

struct RequestState {};

struct WindowState {
  AppState* app;
  std::string label;
  DocumentId document = 0;
  DocumentId opened_by = 0;
};

struct AppState {
  // "label operation argument", in the order they happened.
  std::vector<std::string> calls;
  // Operations that fail: "navigate", "reload", "show", "focus", "evaluate_script",
  // "set_title", "close", "build". A window that closes leaves at once.
  std::set<std::string> failing;
  std::map<std::string, std::shared_ptr<WindowState>> windows;
  AppInfo info;
  // Every builder that built a window, as it stood when build() was called.
  std::vector<WindowBuilder> built;

  static Application handle(const std::shared_ptr<AppState>& state) {
    return Application(state, 0);
  }
  // A window whose document is `document`, opened by `opened_by`.
  Window open(const std::string& label, DocumentId document = 0, DocumentId opened_by = 0);
  Window handle_of(const std::string& label) { return Window(label, windows.at(label)); }
  void close(const std::string& label) { windows.erase(label); }
  Status record(const std::string& label, const std::string& operation,
                const std::string& argument);
  Result<Window> build(const WindowBuilder& builder);

  // What a builder was given; the fields are the builder's own.
  static const std::optional<std::string>& script(const WindowBuilder& b) { return b.script_; }
  static const std::string& title(const WindowBuilder& b) { return b.title_; }
  static const std::string& label(const WindowBuilder& b) { return b.label_; }
  static const WindowContent& content(const WindowBuilder& b) { return b.content_; }
  static const std::optional<Size>& inner_size(const WindowBuilder& b) { return b.inner_size_; }
  static const std::optional<Size>& min_inner_size(const WindowBuilder& b) {
    return b.min_inner_size_;
  }
  static const std::optional<Position>& position(const WindowBuilder& b) { return b.position_; }
  static const TitleHandler& title_handler(const WindowBuilder& b) { return b.title_handler_; }
  static const NewWindowHandler& new_window_handler(const WindowBuilder& b) {
    return b.new_window_handler_;
  }
  static bool took_request(const WindowBuilder& b) { return b.request_ != nullptr; }
};

}  // namespace shell::detail

// One fake application for one test.
struct FakeShell {
  std::shared_ptr<shell::detail::AppState> state = std::make_shared<shell::detail::AppState>();
  shell::Application app = shell::detail::AppState::handle(state);
};
