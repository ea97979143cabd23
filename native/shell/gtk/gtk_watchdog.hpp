#pragma once
#include <webkit/webkit.h>

namespace shell::gtk {

// Ends the page's renderer when `Watchdog` finds it hung, so that the
// recovery reloads it.
void attach_watchdog(WebKitWebView* view);

}  // namespace shell::gtk
