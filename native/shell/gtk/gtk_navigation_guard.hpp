#pragma once
#include <webkit/webkit.h>

namespace shell::gtk {

// A link to an address the engine cannot show (mailto:, tel:, another
// program's scheme) leaves the screen as it is, with a notice, instead of
// replacing it by the engine's error text. Nothing is handed to another
// program.
void attach_navigation_guard(WebKitWebView* view);

}  // namespace shell::gtk
