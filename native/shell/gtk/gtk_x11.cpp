/*
 * Each function checks the GDK object's type at run time before any X11 call, so one program can
 * serve X11 and other displays.
 */
#include "gtk_x11.hpp"

#include <gdk/x11/gdkx.h>

namespace shell::gtk {

void place_window(GtkWindow* window, int x, int y) {
  // Null until the window is realised, so an earlier call moves nothing.
  GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(window));
  if (!surface || !GDK_IS_X11_SURFACE(surface)) return;
  Display* display = gdk_x11_display_get_xdisplay(gdk_surface_get_display(surface));
  XMoveWindow(display, gdk_x11_surface_get_xid(surface), x, y);
}

void name_program_class(std::string_view program_class) {
  GdkDisplay* display = gdk_display_get_default();
  if (!display || !GDK_IS_X11_DISPLAY(display)) return;
  // A string_view need not end in a null byte, hence the copy.
  gdk_x11_display_set_program_class(display, std::string(program_class).c_str());
}

bool x11_work_area(GdkMonitor* monitor, GdkRectangle& area) {
  if (!GDK_IS_X11_MONITOR(monitor)) return false;
  gdk_x11_monitor_get_workarea(monitor, &area);
  return true;
}

}  // namespace shell::gtk
