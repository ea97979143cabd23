#pragma once
// A window's sizes given as those of its web view, fitted to its screen.
#include <gtk/gtk.h>

#include <optional>

#include "shell/window.hpp"

namespace shell::gtk {

// Opens `window` with its web view `view` at `inner`, and at least
// `minimum`: the menu bar `above` (may be null) and the title bar that the
// toolkit draws itself where the desktop leaves decoration to the
// application (GNOME on Wayland) come on top, as a native menu bar and title
// bar lie outside the client area. Both sizes give way where the whole
// window would not fit the monitor's work area (shell/window_fit.hpp).
void open_fitted(GtkWindow* window, GtkWidget* view, GtkWidget* above, std::optional<Size> inner,
                 std::optional<Size> minimum);

}  // namespace shell::gtk
