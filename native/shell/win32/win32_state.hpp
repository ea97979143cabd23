#pragma once
// The backend's state behind the portable handles. Private to the backend.
#include <windows.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "shell/application.hpp"
#include "shell/command_bridge.hpp"
#include "shell/permissions.hpp"
#include "win32_engine.hpp"
#include "win32_event_loop.hpp"
#include "win32_handles.hpp"
#include "win32_menu.hpp"

namespace shell::detail {

// A page's request for a window carries its engine's references here; the
// engine of part one makes no pages, so it carries none yet.
struct RequestState {};

struct WindowState : std::enable_shared_from_this<WindowState> {
  std::string label;
  std::weak_ptr<AppState> app;
  HWND window = nullptr;  // destroyed by the system when it closes
  std::unique_ptr<win32::WebView> view;
  DocumentId document = 0;  // numbered by the engine's commits, once it reports them
  DocumentId opened_by = 0;
  TitleHandler title_handler;
  std::optional<Size> min_inner_size;  // logical pixels

  Window handle();
};

struct AppState : std::enable_shared_from_this<AppState> {
  Config config;
  Permissions permissions;
  win32::Win32EventLoop event_loop;
  std::unique_ptr<win32::Engine> engine;
  std::unique_ptr<CommandBridge> bridge;
  MenuHandler menu_handler;
  SetupHook setup;
  std::optional<win32::MenuCommands> menu;
  win32::AcceleratorsPtr accelerators;
  std::map<std::string, std::shared_ptr<WindowState>> windows;
  int exit_status = 0;

  AppState(Config c, std::unique_ptr<win32::Engine> e);
  // The per-user directory named by the identifier, where the engine keeps
  // what pages store.
  std::string data_directory() const;
  Application handle() { return Application(weak_from_this(), 0); }
  Result<Window> build_window(WindowBuilder& builder);
  void forget_window(const WindowState& window);
  // Runs the program's setup hook; a failure ends the start.
  void start();
};

}  // namespace shell::detail
