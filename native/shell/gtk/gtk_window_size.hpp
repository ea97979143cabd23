#pragma once
// A window's size given as that of its web view.
#include <gtk/gtk.h>

#include "shell/window.hpp"

namespace shell::gtk {

// Opens `window` with its web view `inner`: the menu bar `above` (may be
// null) and the title bar that the toolkit draws itself where the desktop
// leaves decoration to the application (GNOME on Wayland) come on top, as
// a native menu bar and title bar lie outside the client area.
void open_at_inner_size(GtkWindow* window, GtkWidget* above, Size inner);

}  // namespace shell::gtk
