#pragma once
#include <webkit/webkit.h>

namespace shell::gtk {

// A window that a page opened for an address that turned into a download,
// or that no window can show, would stay empty: it closes again, as a
// browser closes such a tab. A window that has shown a page stays.
void close_if_blank(WebKitWebView* view);

}  // namespace shell::gtk
