#pragma once
// Kept apart: the X11 headers define macros (Status, Window) that clash with
// the shell's names.
#include <gtk/gtk.h>

#include <string>
#include <string_view>

namespace shell::gtk {

// Moves a mapped window where X11 lets an application place it; elsewhere
// (Wayland) does nothing, since the compositor alone places windows there.
void place_window(GtkWindow* window, int x, int y);

// Gives every window of an X11 display `program_class` as the class part of
// WM_CLASS, the name a desktop matches to the desktop entry; elsewhere does
// nothing (Wayland windows carry the application id).
void name_program_class(std::string_view program_class);

// The part of an X11 monitor that panels leave to windows, in logical
// pixels; false elsewhere (Wayland tells applications no such thing).
bool x11_work_area(GdkMonitor* monitor, GdkRectangle& area);

}  // namespace shell::gtk
