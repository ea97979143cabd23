/*
 * Looks an operation up by name and answers with JSON, or with an error when the table does not
 * know the name. The application's values come from its configuration, the window's are read from
 * GTK at the moment of the call.
 */
#include "gtk_page_operations.hpp"

#include "shell/page_operations.hpp"

namespace shell::gtk {

Result<Json> run_page_operation(detail::AppState& app, detail::WindowState& window,
                                std::string_view operation, const Json&) {
  const PageOperation* known = find_page_operation(operation);
  if (!known) return Error{"unknown operation"};
  const auto& info = app.config.info;
  GtkWindow* gtk_window = window.window;
  switch (known->kind) {
    case PageOperationKind::app_name:
      return Json(info.name);
    case PageOperationKind::app_version:
      return Json(info.version);
    case PageOperationKind::app_identifier:
      return Json(info.identifier);
    case PageOperationKind::window_title: {
      const char* title = gtk_window_get_title(gtk_window);
      // GTK gives null for a window without a title; the page then gets an empty string.
      return Json(title ? title : "");
    }
    case PageOperationKind::window_inner_size: {
      // Measures the web view, not the window, so a menu bar beside it does not count.
      GtkWidget* view = GTK_WIDGET(window.web_view);
      return Json{{"width", gtk_widget_get_width(view)}, {"height", gtk_widget_get_height(view)}};
    }
    case PageOperationKind::window_is_maximized:
      return Json(bool(gtk_window_is_maximized(gtk_window)));
    case PageOperationKind::window_toggle_maximize:
      if (gtk_window_is_maximized(gtk_window))
        gtk_window_unmaximize(gtk_window);
      else
        gtk_window_maximize(gtk_window);
      // No new state is reported: the window system carries the request out later and may ignore
      // it.
      return Json(nullptr);
  }
  return Error{"unknown operation"};
}

}  // namespace shell::gtk
