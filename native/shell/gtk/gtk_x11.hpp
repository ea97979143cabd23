#pragma once
// Kept apart: the X11 headers define macros (Status, Window) that clash with
// the shell's names.
#include <gtk/gtk.h>

namespace shell::gtk {

// Moves a mapped window where X11 lets an application place it; elsewhere
// (Wayland) does nothing, since the compositor alone places windows there.
void place_window(GtkWindow* window, int x, int y);

}  // namespace shell::gtk
