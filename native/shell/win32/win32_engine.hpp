#pragma once
// The web engine behind the Win32 windows: each window's view, made by the
// engine into the window's client area. WebView2 implements it; a build
// without it has the engine that is not installed (win32_missing_engine).
#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "shell/result.hpp"
#include "shell/url.hpp"

namespace shell::win32 {

struct WebViewSettings {
  Url start;
  std::optional<std::string> initialisation_script;  // for the main frame only
  // The per-user folder that keeps what pages store; empty: the engine's own.
  std::string data_directory;
  std::function<void(const std::string& title)> on_title;  // the document's title changed
};

class WebView {
 public:
  virtual ~WebView() = default;
  virtual Status navigate(const Url& url) = 0;
  // Loads the document shown again, as the engine's own reload does.
  virtual Status reload() = 0;
  virtual Status evaluate_script(std::string_view script) = 0;
  // Fills `area`, the window's client rectangle, in physical pixels.
  virtual void fit(const RECT& area) = 0;
  virtual void focus() = 0;
};

class Engine {
 public:
  virtual ~Engine() = default;
  // Whether the engine's runtime is on this machine: without it no window
  // can show a page, and the operator is told how to get it.
  virtual bool installed() const = 0;
  virtual Result<std::unique_ptr<WebView>> create(HWND window, WebViewSettings settings) = 0;
};

// The engine this build carries.
std::unique_ptr<Engine> installed_engine();
// Where the applications built from now on get their engine: the installed
// one unless a test gives its own.
void select_engine(std::function<std::unique_ptr<Engine>()> make);
std::unique_ptr<Engine> selected_engine();

}  // namespace shell::win32
