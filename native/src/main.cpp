// Start-up: assembles the application from its pieces, in the order the
// shell calls them, and runs the event loop.
#include "commands.hpp"
#include "config.hpp"
#include "menu.hpp"
#include "menu_handler.hpp"
#include "shell/application.hpp"
#include "shell/start_failure.hpp"
#include "window_settings.hpp"

namespace {

shell::Status open_main_window(shell::Application& app) {
  shell::WindowBuilder builder(app, std::string(orvane::main_window_label),
                               shell::AppPage{"index.html"});
  auto window = orvane::apply_window_settings(builder).min_inner_size({1100, 700}).build();
  if (!window) return window.error();
  return shell::ok();
}

}  // namespace

int main() {
  // The configuration is compile-time data: nothing to assemble at start.
  auto app = shell::Builder()
                 .command_handler(orvane::handle_command)
                 .menu(orvane::build_menu)
                 .on_menu_event(orvane::handle_menu_event)
                 .setup(open_main_window)
                 .build(orvane::build_config());
  if (!app) {
    shell::report_start_failure(app.error().message);
    return shell::start_failure_status;
  }
  return app.value().run();
}
