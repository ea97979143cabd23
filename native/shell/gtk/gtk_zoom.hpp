#pragma once
#include <webkit/webkit.h>

namespace shell::gtk {

// Ctrl+= (or Ctrl++), Ctrl+- and Ctrl+0, and Ctrl with the wheel, zoom the
// page of the window, as browsers do by default. The level is the view's:
// it stays across the pages the window shows.
void attach_zoom(WebKitWebView* view);

}  // namespace shell::gtk
