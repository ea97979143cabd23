#include "gtk_render_path.hpp"

#include <glib.h>
#include <gtk/gtk.h>

#include <filesystem>

namespace shell::gtk {

namespace {

bool has_render_device() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
    if (entry.path().filename().string().starts_with("renderD")) return true;
  return false;
}

}  // namespace

bool choose_render_path() {
  if (has_render_device()) return false;
  if (!g_getenv("GSK_RENDERER")) {
    g_setenv("GSK_RENDERER", "cairo", false);
    // Opening the display would still probe GL, loading the software GL
    // stack that cairo never uses: about a tenth of a second at every start,
    // and on GTK 4.18 some 30 threads and tens of MB. GTK 4.16 moved the
    // switch from GDK_DEBUG to GDK_DISABLE, and 4.18 no longer knows the old.
    if (gtk_get_minor_version() >= 16) {
      if (!g_getenv("GDK_DISABLE")) g_setenv("GDK_DISABLE", "gl", false);
    } else if (!g_getenv("GDK_DEBUG")) {
      g_setenv("GDK_DEBUG", "gl-disable", false);
    }
  }
  // The engine renders in software here, but its buffer-sharing renderer
  // would still set up software EGL in this process before the first page.
  g_setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", false);
  return true;
}

}  // namespace shell::gtk
