#pragma once
#include <webkit/webkit.h>

namespace shell::gtk {

// Ends the page's renderer when it stops answering, so that the recovery
// reloads it: the engine itself notices a hang only when input goes
// unanswered, and nobody types into a screen that only shows.
void attach_watchdog(WebKitWebView* view);

}  // namespace shell::gtk
