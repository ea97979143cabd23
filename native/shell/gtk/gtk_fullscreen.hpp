#pragma once
#include <webkit/webkit.h>

namespace shell::gtk {

// A page element in full screen fills the screen, as in a browser: the menu
// bar and whatever else surrounds the page hide until it leaves.
void attach_fullscreen(WebKitWebView* view);

}  // namespace shell::gtk
