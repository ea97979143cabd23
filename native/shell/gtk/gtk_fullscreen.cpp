/*
 * Clears the window around a page element in full screen. Entering climbs from the view to its
 * window and hides the visible siblings at each level; leaving shows those same widgets again from
 * a list the view owns.
 */
#include "gtk_fullscreen.hpp"

#include <vector>

#include "gtk_behaviour_state.hpp"
#include "gtk_ptr.hpp"

namespace shell::gtk {

namespace {

struct Surroundings {
  // Holds references, so a widget removed from the window meanwhile can still be shown on leaving.
  std::vector<ObjectPtr<GtkWidget>> hidden;
};

gboolean on_enter(WebKitWebView* view, gpointer data) {
  auto state = lock_state<Surroundings>(data);
  if (!state) return FALSE;
  for (GtkWidget* inner = GTK_WIDGET(view); GtkWidget* parent = gtk_widget_get_parent(inner);
       inner = parent) {
    if (GTK_IS_WINDOW(parent)) break;
    if (GTK_IS_OVERLAY(parent)) continue;  // the shell's notices come and go by themselves
    // Widgets already hidden are not recorded, or leaving would reveal them.
    for (GtkWidget* child = gtk_widget_get_first_child(parent); child;
         child = gtk_widget_get_next_sibling(child))
      if (child != inner && gtk_widget_get_visible(child)) state->hidden.push_back(share(child));
  }
  for (const auto& widget : state->hidden) gtk_widget_set_visible(widget.get(), false);
  return FALSE;  // the engine makes the window full screen
}

gboolean on_leave(WebKitWebView*, gpointer data) {
  if (auto state = lock_state<Surroundings>(data)) {
    for (const auto& widget : state->hidden) gtk_widget_set_visible(widget.get(), true);
    // Emptied so that the next round restores only what it hid itself.
    state->hidden.clear();
  }
  return FALSE;
}

}  // namespace

void attach_fullscreen(WebKitWebView* view) {
  auto state = own_by(view, "shell-fullscreen", std::make_shared<Surroundings>());
  connect_weak(view, "enter-fullscreen", on_enter, state);
  connect_weak(view, "leave-fullscreen", on_leave, state);
}

}  // namespace shell::gtk
