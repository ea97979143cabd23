#pragma once
// The program's two menu actions, on the main window whichever window's menu
// was used.
#include "shell/application.hpp"
#include "shell/menu.hpp"

namespace orvane {

// Without a main window, or for any other id, nothing happens; a failed
// reload or navigation is dropped.
void handle_menu_event(shell::Application& app, const shell::MenuEvent& event);

}  // namespace orvane
