// Start-up: assembles the application from its pieces, in the order the
// shell calls them, and runs the event loop.
#include <cstdio>

#include "commands.hpp"
#include "config.hpp"
#include "shell/application.hpp"

namespace {

constexpr int exit_failed_to_start = 101;

shell::Status open_main_window(shell::Application& app) {
  auto window = shell::WindowBuilder(app, "principal", shell::AppPage{"index.html"})
                    .title("Orvane")
                    .inner_size({1600, 950})
                    .min_inner_size({1100, 700})
                    .on_document_title_changed([](shell::Window& w, const std::string& title) {
                      (void)w.set_title(title);
                    })
                    .build();
  if (!window) return window.error();
  return shell::ok();
}

}  // namespace

int main() {
  auto app = shell::Builder()
                 .command_handler(orvane::handle_command)
                 .setup(open_main_window)
                 .build(orvane::build_config());
  if (!app) {
    std::fprintf(stderr, "o aplicativo Orvane não abriu: %s\n", app.error().message.c_str());
    return exit_failed_to_start;
  }
  return app.value().run();
}
