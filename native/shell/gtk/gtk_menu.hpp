#pragma once
#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <memory>

namespace shell::detail {
struct AppState;
struct WindowState;
}  // namespace shell::detail

namespace shell::gtk {

// The application's menu model, its application-wide actions and their
// accelerators. Called once, at the toolkit's start-up.
void install_menu(detail::AppState& state, GtkApplication* application);

// The window's own actions behind the standard entries, and its menu bar
// (nullptr when the application has no menu).
void add_window_actions(GtkApplicationWindow* window, WebKitWebView* view,
                        const std::shared_ptr<detail::WindowState>& state);
GtkWidget* make_menu_bar(detail::AppState& state);

}  // namespace shell::gtk
