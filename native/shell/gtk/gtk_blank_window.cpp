#include "gtk_blank_window.hpp"

namespace shell::gtk {

void close_if_blank(WebKitWebView* view) {
  if (!view) return;
  // No history yet: not even a first page has been shown.
  if (webkit_back_forward_list_get_current_item(webkit_web_view_get_back_forward_list(view)))
    return;
  GtkRoot* root = gtk_widget_get_root(GTK_WIDGET(view));
  if (!GTK_IS_WINDOW(root)) return;
  // Later, outside the engine's signal that led here.
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer window) {
        gtk_window_close(GTK_WINDOW(window));
        return G_SOURCE_REMOVE;
      },
      g_object_ref(root), g_object_unref);
}

}  // namespace shell::gtk
