// Until the WebView2 engine is built in, the Windows build starts as a
// machine without its runtime does: no window can show a page.
#include "win32_engine.hpp"

namespace shell::win32 {

namespace {

class MissingEngine final : public Engine {
 public:
  bool installed() const override { return false; }
  Result<std::unique_ptr<WebView>> create(HWND, WebViewSettings) override {
    return Error{"the WebView2 runtime is not installed"};
  }
};

}  // namespace

std::unique_ptr<Engine> installed_engine() { return std::make_unique<MissingEngine>(); }

}  // namespace shell::win32
