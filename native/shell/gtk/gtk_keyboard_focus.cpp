#include "gtk_keyboard_focus.hpp"

#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include "gtk_behaviour_state.hpp"
#include "gtk_signal.hpp"
#include "gtk_state.hpp"
#include "gtk_timer.hpp"

namespace shell::gtk {

namespace {

using namespace std::chrono_literals;
using detail::WindowState;

constexpr char return_key[] = "shell-keyboard-return";

std::shared_ptr<WindowState> open_window(const std::weak_ptr<WindowState>& state) {
  auto window = state.lock();
  return window && window->window && window->web_view ? window : nullptr;
}

// Nothing, or a title of the menu bar, holds the keys: they would go nowhere.
bool keys_lost(GtkWindow* window) {
  GtkWidget* focus = gtk_window_get_focus(window);
  return !focus || (gtk_widget_get_ancestor(focus, GTK_TYPE_POPOVER_MENU_BAR) &&
                    !gtk_widget_get_ancestor(focus, GTK_TYPE_POPOVER));
}

void on_focus_moved(GtkWindow* gtk_window, GParamSpec*, gpointer data) {
  guarded([&] {
    if (!keys_lost(gtk_window)) return;
    const auto window = open_window(*static_cast<std::weak_ptr<WindowState>*>(data));
    auto* later = window ? owned<Timer>(window->window, return_key) : nullptr;
    if (!later) return;
    // Once the toolkit has finished moving the focus: a click on the menu bar
    // passes through nothing on its way into the menu.
    const std::weak_ptr<WindowState> weak = window;
    later->start(0ms, [weak] {
      if (const auto still = open_window(weak); still && keys_lost(still->window))
        gtk_widget_grab_focus(GTK_WIDGET(still->web_view));
    });
  });
}

}  // namespace

void keep_keyboard_with_page(const std::shared_ptr<WindowState>& window) {
  GtkWidget* view = GTK_WIDGET(window->web_view);
  // The engine keeps a widget of its own inside the view, to read the key
  // bindings; a Tab out of the page would stop in it, and the keys be lost.
  for (GtkWidget* child = gtk_widget_get_first_child(view); child;
       child = gtk_widget_get_next_sibling(child))
    gtk_widget_set_focusable(child, false);
  own_by(window->window, return_key, std::make_shared<Timer>());
  connect_weak(window->window, "notify::focus-widget", on_focus_moved, window);
  gtk_widget_grab_focus(view);
}

}  // namespace shell::gtk
