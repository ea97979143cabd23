/*
 * Answers the shell in place of a web engine. FakeEngine::create makes one record for each view,
 * puts it in the list the test holds and gives the same record to the FakeView, which notes each
 * request there and reports success.
 */
#include "fake_engine.hpp"

namespace win32_tests {

namespace {

class FakeView final : public shell::win32::WebView {
 public:
  explicit FakeView(std::shared_ptr<ViewRecord> record) : record_(std::move(record)) {}
  shell::Status navigate(const shell::Url& url) override {
    record_->calls.push_back("navigate " + url.text());
    return shell::ok();
  }
  shell::Status reload() override {
    record_->calls.push_back("reload");
    return shell::ok();
  }
  shell::Status evaluate_script(std::string_view script) override {
    record_->calls.push_back("script " + std::string(script));
    return shell::ok();
  }
  // Kept out of `calls`: only the last area counts.
  void fit(const RECT& area) override { record_->area = area; }
  void focus() override { record_->calls.push_back("focus"); }

 private:
  std::shared_ptr<ViewRecord> record_;
};

}  // namespace

shell::Result<std::unique_ptr<shell::win32::WebView>> FakeEngine::create(
    HWND window, shell::win32::WebViewSettings settings) {
  // Fails before a record is made, so the test's list gains nothing.
  if (!works_) return shell::Error{"no engine here"};
  auto record = std::make_shared<ViewRecord>(std::move(settings));
  record->window = window;
  views_->push_back(record);
  return std::unique_ptr<shell::win32::WebView>(std::make_unique<FakeView>(record));
}

}  // namespace win32_tests
