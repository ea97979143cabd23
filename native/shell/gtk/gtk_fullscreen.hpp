#pragma once
#include <webkit/webkit.h>

namespace shell::gtk {

// Full screen as in a browser, with the operator in charge
// (shell/full_screen.hpp): the menu bar and whatever else surrounds the page
// hide while the window is full screen.
void attach_fullscreen(WebKitWebView* view);

// The menu's "Tela cheia" and F11, for the window of `view`.
void toggle_fullscreen(WebKitWebView* view);

}  // namespace shell::gtk
