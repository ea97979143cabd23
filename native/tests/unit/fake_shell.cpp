/*
 * Implements the window, builder and application calls on a map of windows held in memory. A
 * Window holds only a weak reference to its state, and the map owns that state, so erasing an
 * entry makes each later operation on its handles fail. Operations go through window_operation to
 * AppState::record, which logs the call and then decides whether it fails.
 */
#include "fake_shell.hpp"

#include <algorithm>
#include <ranges>

namespace shell {

namespace detail {

// Reusing a label replaces the earlier window, whose old handles then report it as closed.
Window AppState::open(const std::string& label, DocumentId document, DocumentId opened_by) {
  auto window = std::make_shared<WindowState>(WindowState{this, label, document, opened_by});
  windows[label] = window;
  return handle_of(label);
}

Status AppState::record(const std::string& label, const std::string& operation,
                        const std::string& argument) {
  // Logged before the failure check, so a failed operation shows up in calls too. Without an
  // argument there is no trailing space: "main reload".
  calls.push_back(label + " " + operation + (argument.empty() ? "" : " " + argument));
  if (failing.count(operation)) return Error{operation + " failed"};
  return ok();
}

const AppInfo& info_of(const AppState& state) { return state.info; }

bool any_window_shows(const AppState& state, DocumentId document) {
  return std::ranges::any_of(state.windows | std::views::values, [document](const auto& window) {
    return window->document == document;
  });
}

Result<Window> AppState::build(const WindowBuilder& builder) {
  if (failing.count("build")) return Error{"build failed"};
  if (windows.count(builder.label_)) return Error{"label taken: " + builder.label_};
  // Stored only after both checks, so a refused build leaves no trace here.
  built.push_back(builder);
  return open(builder.label_, 0, builder.opened_by_);
}

}  // namespace detail

namespace {

Status window_operation(const std::weak_ptr<detail::WindowState>& state,
                        const std::string& operation, const std::string& argument = {}) {
  const auto window = state.lock();
  if (!window) return Error{"window closed"};
  return window->app->record(window->label, operation, argument);
}

}  // namespace

std::optional<Window> Application::window(std::string_view label) const {
  const auto app = state_.lock();
  if (!app) return std::nullopt;
  const auto it = app->windows.find(std::string(label));
  if (it == app->windows.end()) return std::nullopt;
  return app->handle_of(it->first);
}

Status Window::set_title(std::string_view title) {
  return window_operation(state_, "set_title", std::string(title));
}
Status Window::navigate(const Url& url) { return window_operation(state_, "navigate", url.text()); }
Status Window::reload() { return window_operation(state_, "reload"); }
Status Window::evaluate_script(std::string_view script) {
  return window_operation(state_, "evaluate_script", std::string(script));
}
Status Window::show() { return window_operation(state_, "show"); }
Status Window::focus() { return window_operation(state_, "focus"); }
Status Window::close() {
  // Keeps the state alive through the erase below, which is given a reference to the label inside
  // that state.
  const auto window = state_.lock();
  auto status = window_operation(state_, "close");
  // A close that is set to fail leaves the window in the map. Success also implies that the lock
  // above found a window.
  if (status.ok()) window->app->close(window->label);
  return status;
}
DocumentId Window::document() const {
  const auto window = state_.lock();
  // A closed window answers 0, the same as one opened without a document.
  return window ? window->document : 0;
}
DocumentId Window::opened_by() const {
  const auto window = state_.lock();
  return window ? window->opened_by : 0;
}

Result<Window> WindowBuilder::build() {
  const auto app = app_.lock();
  if (!app) return Error{"application ended"};
  return app->build(*this);
}

}  // namespace shell
