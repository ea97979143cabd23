#pragma once
// A thin bar along the top of the page while a load of it is pending, so
// that a screen whose server is slow to answer does not look frozen.
#include <webkit/webkit.h>

namespace shell::gtk {

// Adds the bar, hidden, to the view's notice area (gtk_notice.hpp).
void add_loading_sign(WebKitWebView* view);

void show_loading_sign(WebKitWebView* view, bool shown);

}  // namespace shell::gtk
