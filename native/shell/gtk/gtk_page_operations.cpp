#include "gtk_page_operations.hpp"

namespace shell::gtk {

Result<Json> run_page_operation(detail::AppState& app, detail::WindowState& window,
                                std::string_view operation, const Json& args) {
  const auto& info = app.config.info;
  GtkWindow* gtk_window = window.window;
  if (operation == "core:app:name") return Json(info.name);
  if (operation == "core:app:version") return Json(info.version);
  if (operation == "core:app:identifier") return Json(info.identifier);
  if (operation == "core:window:title") {
    const char* title = gtk_window_get_title(gtk_window);
    return Json(title ? title : "");
  }
  if (operation == "core:window:inner_size") {
    GtkWidget* view = GTK_WIDGET(window.web_view);
    return Json{{"width", gtk_widget_get_width(view)}, {"height", gtk_widget_get_height(view)}};
  }
  if (operation == "core:window:is_maximized") return Json(bool(gtk_window_is_maximized(gtk_window)));
  if (operation == "core:window:toggle_maximize") {
    if (gtk_window_is_maximized(gtk_window)) gtk_window_unmaximize(gtk_window);
    else gtk_window_maximize(gtk_window);
    return Json(nullptr);
  }
  if (operation == "core:window:set_title") {
    if (!args.contains("title") || !args["title"].is_string()) return Error{"title must be a string"};
    gtk_window_set_title(gtk_window, args["title"].get<std::string>().c_str());
    return Json(nullptr);
  }
  if (operation == "core:window:set_size") {
    const auto width = args.value("width", 0), height = args.value("height", 0);
    if (width <= 0 || height <= 0) return Error{"width and height must be positive"};
    gtk_window_set_default_size(gtk_window, width, height);
    return Json(nullptr);
  }
  if (operation == "core:window:close") {
    gtk_window_close(gtk_window);
    return Json(nullptr);
  }
  return Error{"unknown operation"};
}

}  // namespace shell::gtk
