#pragma once
#include <webkit/webkit.h>

namespace shell::gtk {

// Ctrl+P opens the print dialog for the page, as window.print() does.
void attach_print(WebKitWebView* view);

}  // namespace shell::gtk
