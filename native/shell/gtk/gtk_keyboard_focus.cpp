#include "gtk_keyboard_focus.hpp"

#include <gtk/gtk.h>

namespace shell::gtk {

void keep_keyboard_with_page(WebKitWebView* view) {
  GtkWidget* page = GTK_WIDGET(view);
  // The engine keeps a widget of its own inside the view, to read the key
  // bindings; a Tab out of the page would stop in it, and every key after it
  // be lost.
  for (GtkWidget* child = gtk_widget_get_first_child(page); child;
       child = gtk_widget_get_next_sibling(child))
    gtk_widget_set_focusable(child, false);
}

}  // namespace shell::gtk
