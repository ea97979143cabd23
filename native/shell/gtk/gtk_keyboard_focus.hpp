#pragma once
// Keeps a window's keyboard with its page. The engine's own helper widgets
// inside the view take no focus, so a Tab past either end of the page comes
// back into it; the menu bar's titles take none either (gtk_menu.cpp), so a
// closed menu hands the keyboard back to the page element that had it. Nor do
// they keep the keys typed, or show them to screen readers.
#include <webkit/webkit.h>

namespace shell::gtk {

// Call once, before the page loads.
void keep_keyboard_with_page(WebKitWebView* view);

}  // namespace shell::gtk
