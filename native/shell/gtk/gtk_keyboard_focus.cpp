#include "gtk_keyboard_focus.hpp"

#include <gtk/gtk.h>

namespace shell::gtk {

namespace {

// The text view the engine reads key bindings with is fed every key the
// operator types, and keeps them as its text: passwords typed into a
// server's page among them, for as long as the window lives.
void forget_keys(GtkTextBuffer* buffer, gpointer) {
  if (gtk_text_buffer_get_char_count(buffer) > 0) gtk_text_buffer_set_text(buffer, "", 0);
}

}  // namespace

void keep_keyboard_with_page(WebKitWebView* view) {
  GtkWidget* page = GTK_WIDGET(view);
  // The engine keeps a widget of its own inside the view, to read the key
  // bindings; a Tab out of the page would stop in it, and every key after it
  // be lost. Shown, it is a text field for screen readers, holding the typed
  // keys; hidden, the engine feeds it and reads the bindings all the same.
  for (GtkWidget* child = gtk_widget_get_first_child(page); child;
       child = gtk_widget_get_next_sibling(child)) {
    gtk_widget_set_focusable(child, false);
    if (!GTK_IS_TEXT_VIEW(child)) continue;
    gtk_widget_set_visible(child, false);
    // It calls nothing but C, so it goes without the barrier.
    g_signal_connect(gtk_text_view_get_buffer(GTK_TEXT_VIEW(child)), "changed",
                     G_CALLBACK(forget_keys), nullptr);
  }
}

}  // namespace shell::gtk
