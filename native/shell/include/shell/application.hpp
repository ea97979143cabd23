#pragma once
// The application: its builder, its event loop and the handle that handlers
// keep.
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "shell/bridge.hpp"
#include "shell/config.hpp"
#include "shell/menu.hpp"
#include "shell/result.hpp"
#include "shell/window.hpp"

namespace shell {

class Application;
class Builder;
namespace detail {
// The backend's half of Builder::build, once the configuration is checked.
Result<Application> build_application(Builder& builder, Config config);
// The backend's answers for its state, which keeps the configuration and the
// windows of every start in a form of its own.
const AppInfo& info_of(const AppState& state);
bool any_window_shows(const AppState& state, DocumentId document);
}  // namespace detail
using MenuBuilder = std::function<Result<Menu>(Application&)>;
using MenuHandler = std::function<void(Application&, const MenuEvent&)>;
using SetupHook = std::function<Status(Application&)>;

// A handle to the running application as one start of the program sees it:
// later starts by the same user may share the process, each with windows of
// its own. Copies are cheap and may be kept inside handlers; once the
// application has ended they find no windows.
class Application {
 public:
  std::optional<Window> window(std::string_view label) const;
  // Whether any window of the application, of any start, shows `document`.
  bool shows_document(DocumentId document) const;
  const AppInfo& info() const;
  // The address of `path` (no leading "/") on the local origin.
  Url local_url(std::string_view path) const;

  // Runs the event loop until the last window has closed; returns the exit
  // status. Only the application returned by Builder::build may run.
  int run();

 private:
  friend class Builder;
  friend class WindowBuilder;
  friend Result<Application> detail::build_application(Builder&, Config);
  friend struct detail::AppState;
  Application(std::weak_ptr<detail::AppState> state, int launch)
      : state_(std::move(state)), launch_(launch) {}
  std::weak_ptr<detail::AppState> state_;
  int launch_ = 0;
  std::shared_ptr<detail::AppState> owner_;  // set only on the built application
};

class Builder {
 public:
  Builder& command_handler(CommandHandler handler);
  Builder& menu(MenuBuilder builder);
  Builder& on_menu_event(MenuHandler handler);
  Builder& setup(SetupHook hook);

  // Checks the grants, initialises the toolkit and the engine and calls the
  // menu builder once. Fails with the description of what is wrong.
  Result<Application> build(Config config);

 private:
  friend Result<Application> detail::build_application(Builder&, Config);
  CommandHandler command_handler_;
  MenuBuilder menu_builder_;
  MenuHandler menu_handler_;
  SetupHook setup_;
};

}  // namespace shell
