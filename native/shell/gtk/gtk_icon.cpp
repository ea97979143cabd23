#include "gtk_icon.hpp"

#include <gtk/gtk.h>

#include <string>

namespace shell::gtk {

void install_default_icon(std::string_view icon_name, std::string_view resource_path) {
  GdkDisplay* display = gdk_display_get_default();
  if (display == nullptr) {
    return;
  }
  const std::string path(resource_path);
  // The theme belongs to the display; it is borrowed, not owned.
  gtk_icon_theme_add_resource_path(gtk_icon_theme_get_for_display(display), path.c_str());
  gtk_window_set_default_icon_name(std::string(icon_name).c_str());
}

}  // namespace shell::gtk
