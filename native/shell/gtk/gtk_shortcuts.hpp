#pragma once
// Keys for the page of a window, taken before the page sees them, wherever
// the focus is in the window. The window's application accelerators come
// first, so the menu's keys always stay the program's.
#include <webkit/webkit.h>

#include <initializer_list>

namespace shell::gtk {

struct PageShortcut {
  const char* triggers;  // GTK notation, alternatives split by "|"
  void (*action)(WebKitWebView* view);
};

// Call once the view is in its window.
void add_page_shortcuts(WebKitWebView* view, std::initializer_list<PageShortcut> shortcuts);

}  // namespace shell::gtk
