#pragma once
// An address dropped on a page never takes the window away
// (`shell/drop_guard.hpp`); drops still reach the page as in a browser.
#include <webkit/webkit.h>

namespace shell::gtk {

void attach_drop_guard(WebKitWebView* view);

}  // namespace shell::gtk
