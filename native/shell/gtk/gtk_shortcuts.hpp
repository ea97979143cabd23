#pragma once
// Keys of the page area, taken before the page sees them. They sit on the
// web view, below the window, so the application's own accelerators, which
// the window handles first, always stay the program's.
#include <gtk/gtk.h>

#include <initializer_list>

namespace shell::gtk {

struct PageShortcut {
  const char* triggers;    // GTK notation, alternatives split by "|"
  GtkShortcutFunc action;  // called with the web view
};

void add_page_shortcuts(GtkWidget* view, std::initializer_list<PageShortcut> shortcuts);

}  // namespace shell::gtk
