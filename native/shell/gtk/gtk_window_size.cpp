#include "gtk_window_size.hpp"

#include <utility>

#include "gtk_signal.hpp"

namespace shell::gtk {

namespace {

struct Opening {
  GtkWidget* above;  // the window's own child, alive while it is
  Size inner;
  bool done = false;
};

int natural_height(GtkWidget* widget, int width) {
  int natural = 0;
  gtk_widget_measure(widget, GTK_ORIENTATION_VERTICAL, width, nullptr, &natural, nullptr, nullptr);
  return natural;
}

// The toolkit adds its own title bar as the window is realised, beside the
// window's content.
int title_bar_height(GtkWindow* window, int width) {
  GtkWidget* content = gtk_window_get_child(window);
  for (GtkWidget* child = gtk_widget_get_first_child(GTK_WIDGET(window)); child;
       child = gtk_widget_get_next_sibling(child))
    if (child != content && gtk_widget_has_css_class(child, "titlebar"))
      return natural_height(child, width);
  return 0;
}

// After the toolkit's own realisation, which decides on the title bar, and
// before the first size is computed; later the window keeps the size its
// user gave it.
void on_realize(GtkWidget* widget, gpointer data) {
  auto& opening = *static_cast<Opening*>(data);
  if (std::exchange(opening.done, true)) return;
  GtkWindow* window = GTK_WINDOW(widget);
  const int width = opening.inner.width;
  const int extra =
      (opening.above ? natural_height(opening.above, width) : 0) + title_bar_height(window, width);
  gtk_window_set_default_size(window, width, opening.inner.height + extra);
}

}  // namespace

void open_at_inner_size(GtkWindow* window, GtkWidget* above, Size inner) {
  gtk_window_set_default_size(window, inner.width, inner.height);
  g_signal_connect_data(
      window, "realize", G_CALLBACK(behind_barrier<on_realize>), new Opening{above, inner},
      [](gpointer data, GClosure*) { delete static_cast<Opening*>(data); }, G_CONNECT_AFTER);
}

}  // namespace shell::gtk
