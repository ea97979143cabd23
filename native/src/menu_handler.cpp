/*
 * Matches the event's id to reload the main window or send it to the chooser page.
 */
#include "menu_handler.hpp"

#include "menu.hpp"
#include "window_settings.hpp"

namespace orvane {

void handle_menu_event(shell::Application& app, const shell::MenuEvent& event) {
  auto window = app.window(main_window_label);
  if (!window) return;
  if (event.id == reload_id) {
    (void)window->reload();
  } else if (event.id == choose_server_id) {
    // With no address, the current page stays.
    if (const auto address = chooser_address()) (void)window->navigate(*address);
  }
}

}  // namespace orvane
