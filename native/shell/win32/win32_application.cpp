// Builder and Application on the Win32 message loop: the window registry,
// the menu's commands and accelerators, and the start of the program.
#include <algorithm>
#include <ranges>

#include "shell/start_failure.hpp"
#include "win32_data_directory.hpp"
#include "win32_runtime_notice.hpp"
#include "win32_state.hpp"
#include "win32_window.hpp"

namespace shell {

namespace {

// Per-monitor v2 where the system grants it; Wine refuses it, and older
// systems know only the other forms, so each refusal falls back to the next.
void become_dpi_aware() {
  if (SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2)) return;
  if (SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE)) return;
  SetProcessDPIAware();
}

// The menu's keys go to the shell's window that has the message.
bool translate_accelerator(const detail::AppState& state, MSG& message) {
  if (!state.accelerators) return false;
  const HWND window = win32::shell_window_of(message.hwnd);
  return window && TranslateAcceleratorW(window, state.accelerators.get(), &message);
}

}  // namespace

namespace detail {

AppState::AppState(Config c, std::unique_ptr<win32::Engine> e)
    : config(std::move(c)), permissions(config.grants, config.commands), engine(std::move(e)) {}

const AppInfo& info_of(const AppState& state) { return state.config.info; }

bool any_window_shows(const AppState& state, DocumentId document) {
  return std::ranges::any_of(state.windows | std::views::values, [document](const auto& window) {
    return window->document == document;
  });
}

std::string AppState::data_directory() const {
  return win32::data_directory(config.info.identifier);
}

void AppState::forget_window(const WindowState& window) {
  const auto it = windows.find(window.label);
  if (it == windows.end() || it->second.get() != &window) return;
  windows.erase(it);
  if (windows.empty()) PostQuitMessage(exit_status);
}

void AppState::start() {
  Status status = Error{"nothing to open"};
  // Behind the barrier: what the hook throws fails this start with its text.
  if (setup) try {
      Application app = handle();
      status = setup(app);
    } catch (const std::exception& e) {
      status = Error{e.what()};
    } catch (...) {
      status = Error{"the setup hook failed"};
    }
  if (status) return;
  report_start_failure(status.error().message);
  if (!engine->installed()) win32::tell_runtime_missing(config.info.name);
  exit_status = start_failure_status;
  // Windows the hook made before it failed go too.
  for (const auto& [label, window] : windows) PostMessageW(window->window, WM_CLOSE, 0, 0);
  if (windows.empty()) PostQuitMessage(exit_status);
}

}  // namespace detail

Result<Application> detail::build_application(Builder& builder, Config config) {
  become_dpi_aware();
  win32::register_window_class();
  auto state = std::make_shared<AppState>(std::move(config), win32::selected_engine());
  state->bridge = std::make_unique<CommandBridge>(
      state->permissions, std::move(builder.command_handler_), state->event_loop);
  state->menu_handler = std::move(builder.menu_handler_);
  state->setup = std::move(builder.setup_);
  Application app = state->handle();
  app.owner_ = state;
  if (builder.menu_builder_) {
    auto menu = builder.menu_builder_(app);
    if (!menu) return menu.error();
    if (auto checked = check_menu(menu.value()); !checked) return checked.error();
    state->menu.emplace(std::move(menu).value());
    state->accelerators = state->menu->make_accelerators();
  }
  return app;
}

std::optional<Window> Application::window(std::string_view label) const {
  const auto state = state_.lock();
  if (!state) return std::nullopt;
  const auto it = state->windows.find(std::string(label));
  if (it == state->windows.end()) return std::nullopt;
  return it->second->handle();
}

int Application::run() {
  if (!owner_) return 1;
  detail::AppState& state = *owner_;
  const auto start =
      state.event_loop.after(std::chrono::milliseconds(0), [&state] { state.start(); });
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (translate_accelerator(state, message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return state.exit_status;
}

}  // namespace shell
