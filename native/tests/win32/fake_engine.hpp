#pragma once
// An engine whose views only record what the shell asks of them, so that the
// Win32 windows can be tested without a web engine.
#include <memory>
#include <string>
#include <vector>

#include "win32_engine.hpp"

namespace win32_tests {

struct ViewRecord {
  explicit ViewRecord(shell::win32::WebViewSettings given) : settings(std::move(given)) {}
  shell::win32::WebViewSettings settings;
  HWND window = nullptr;
  std::vector<std::string> calls;  // "navigate URL", "reload", "script TEXT", "focus"
  RECT area{};                     // what it was last told to fill
};

class FakeEngine final : public shell::win32::Engine {
 public:
  // The records outlive the engine and its views, for the test to read.
  explicit FakeEngine(std::shared_ptr<std::vector<std::shared_ptr<ViewRecord>>> views)
      : views_(std::move(views)) {}
  // Installed, but every view it is asked for fails.
  void fail_creation() { works_ = false; }

  bool installed() const override { return true; }
  shell::Result<std::unique_ptr<shell::win32::WebView>> create(
      HWND window, shell::win32::WebViewSettings settings) override;

 private:
  std::shared_ptr<std::vector<std::shared_ptr<ViewRecord>>> views_;
  bool works_ = true;
};

}  // namespace win32_tests
