/*
 * Sets a handler for Gdk's critical messages that drops those is_seatless_noise recognises and
 * passes the rest to GLib's default handler.
 */
#include "gtk_log_filter.hpp"

#include <gtk/gtk.h>

#include "shell/log_filter.hpp"

namespace shell::gtk {

namespace {

void on_critical(const char* domain, GLogLevelFlags level, const char* message, gpointer) {
  GdkDisplay* display = gdk_display_get_default();
  const bool seat = display && gdk_display_get_default_seat(display);
  // A message without a domain or text is never dropped.
  if (domain && message && is_seatless_noise(domain, message, seat)) return;
  g_log_default_handler(domain, level, message, nullptr);
}

}  // namespace

void filter_toolkit_warnings() {
  g_log_set_handler("Gdk", G_LOG_LEVEL_CRITICAL, on_critical, nullptr);
}

}  // namespace shell::gtk
