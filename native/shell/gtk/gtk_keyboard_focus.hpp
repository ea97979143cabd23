#pragma once
// Keeps a window's keyboard with its page: the engine's own helper widgets
// take no focus, and a focus left on nothing (a notice that went away, a
// widget gone while it had it) goes back to the page, to the element that
// had the keyboard. The menu bar's titles take none either (gtk_menu.cpp), so
// a closed menu hands it back by itself.
#include <memory>

namespace shell::detail {
struct WindowState;
}

namespace shell::gtk {

// Call once the view is in its window, before the window shows: the view
// takes the keyboard at once.
void keep_keyboard_with_page(const std::shared_ptr<detail::WindowState>& window);

}  // namespace shell::gtk
