#include "gtk_window_size.hpp"

#include <utility>

#include "gtk_ptr.hpp"
#include "gtk_signal.hpp"
#include "gtk_x11.hpp"
#include "shell/window_fit.hpp"

namespace shell::gtk {

namespace {

struct Opening {
  GtkWidget* view;   // the window's own descendants, alive while it is
  GtkWidget* above;  // may be null
  std::optional<Size> inner;
  std::optional<Size> minimum;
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

// The monitor the window opens on; before it is mapped a compositor may not
// have said, and the first monitor stands in.
ObjectPtr<GdkMonitor> monitor_of(GtkWindow* window) {
  GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(window));
  GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(window));
  if (GdkMonitor* at = surface ? gdk_display_get_monitor_at_surface(display, surface) : nullptr)
    return share(at);
  GListModel* monitors = gdk_display_get_monitors(display);
  if (g_list_model_get_n_items(monitors) == 0) return ObjectPtr<GdkMonitor>(nullptr);
  return ObjectPtr<GdkMonitor>(GDK_MONITOR(g_list_model_get_item(monitors, 0)));
}

std::optional<Size> work_area(GtkWindow* window) {
  const auto monitor = monitor_of(window);
  if (!monitor) return std::nullopt;
  GdkRectangle area{};
  if (!x11_work_area(monitor.get(), area)) gdk_monitor_get_geometry(monitor.get(), &area);
  if (area.width <= 0 || area.height <= 0) return std::nullopt;
  return Size{area.width, area.height};
}

// After the toolkit's own realisation, which decides on the title bar, and
// before the first size is computed; later the window keeps the size its
// user gave it.
void on_realize(GtkWidget* widget, gpointer data) {
  auto& opening = *static_cast<Opening*>(data);
  if (std::exchange(opening.done, true)) return;
  GtkWindow* window = GTK_WINDOW(widget);
  const int width = opening.inner ? opening.inner->width : -1;
  const int extra =
      (opening.above ? natural_height(opening.above, width) : 0) + title_bar_height(window, width);
  std::optional<Size> inner = opening.inner;
  std::optional<Size> minimum = opening.minimum;
  if (const auto area = work_area(window)) {
    const auto fitted = fit_to_work_area(inner.value_or(*area), minimum, Size{0, extra}, *area);
    if (inner) inner = fitted.inner;
    minimum = fitted.minimum;
  }
  if (minimum) gtk_widget_set_size_request(opening.view, minimum->width, minimum->height);
  if (inner) gtk_window_set_default_size(window, inner->width, inner->height + extra);
}

}  // namespace

void open_fitted(GtkWindow* window, GtkWidget* view, GtkWidget* above, std::optional<Size> inner,
                 std::optional<Size> minimum) {
  if (minimum) gtk_widget_set_size_request(view, minimum->width, minimum->height);
  if (inner) gtk_window_set_default_size(window, inner->width, inner->height);
  g_signal_connect_data(
      window, "realize", G_CALLBACK(behind_barrier<on_realize>),
      new Opening{view, above, inner, minimum},
      [](gpointer data, GClosure*) { delete static_cast<Opening*>(data); }, G_CONNECT_AFTER);
}

}  // namespace shell::gtk
