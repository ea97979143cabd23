#include "gtk_fullscreen.hpp"

#include <vector>

#include "gtk_behaviour_state.hpp"
#include "gtk_own_world.hpp"
#include "gtk_ptr.hpp"
#include "shell/full_screen.hpp"

namespace shell::gtk {

namespace {

constexpr const char* state_key = "shell-fullscreen";

struct FullScreenState {
  FullScreen rule;
  // Holds references, so a widget removed from the window meanwhile can still be shown on leaving.
  std::vector<ObjectPtr<GtkWidget>> hidden;
};

void hide_surroundings(WebKitWebView* view, FullScreenState& state) {
  if (!state.hidden.empty()) return;
  for (GtkWidget* inner = GTK_WIDGET(view); GtkWidget* parent = gtk_widget_get_parent(inner);
       inner = parent) {
    if (GTK_IS_WINDOW(parent)) break;
    if (GTK_IS_OVERLAY(parent)) continue;  // the shell's notices come and go by themselves
    for (GtkWidget* child = gtk_widget_get_first_child(parent); child;
         child = gtk_widget_get_next_sibling(child))
      if (child != inner && gtk_widget_get_visible(child)) state.hidden.push_back(share(child));
  }
  for (const auto& widget : state.hidden) gtk_widget_set_visible(widget.get(), false);
}

void show_surroundings(FullScreenState& state) {
  for (const auto& widget : state.hidden) gtk_widget_set_visible(widget.get(), true);
  state.hidden.clear();
}

GtkWindow* window_of(WebKitWebView* view) {
  GtkRoot* root = gtk_widget_get_root(GTK_WIDGET(view));
  return GTK_IS_WINDOW(root) ? GTK_WINDOW(root) : nullptr;
}

void ask_page_to_leave(WebKitWebView* view) {
  webkit_web_view_evaluate_javascript(
      view, "if (document.fullscreenElement) document.exitFullscreen().catch(() => {})", -1,
      own_world, nullptr, nullptr, nullptr, nullptr);
}

// `page_held`: whether a page's element held the window before the event,
// and must be told that it no longer does.
void carry_out(WebKitWebView* view, FullScreenState& state, FullScreenChange change,
               bool page_held) {
  GtkWindow* window = window_of(view);
  switch (change) {
    case FullScreenChange::none:
      return;
    case FullScreenChange::enter:
      hide_surroundings(view, state);
      if (window) gtk_window_fullscreen(window);
      return;
    case FullScreenChange::leave:
      if (page_held) ask_page_to_leave(view);
      show_surroundings(state);
      if (window) gtk_window_unfullscreen(window);
      return;
  }
}

void apply(WebKitWebView* view, FullScreenState& state, FullScreenChange (FullScreen::*event)()) {
  const bool page_held = state.rule.held_by_page();
  carry_out(view, state, (state.rule.*event)(), page_held);
}

gboolean on_enter(WebKitWebView* view, gpointer data) {
  if (auto state = lock_state<FullScreenState>(data))
    carry_out(view, *state, state->rule.page_entered(), false);
  return FALSE;  // the engine makes the window full screen as well
}

gboolean on_leave(WebKitWebView* view, gpointer data) {
  auto state = lock_state<FullScreenState>(data);
  if (!state) return FALSE;
  if (state->rule.page_left() == FullScreenChange::enter) return TRUE;  // the operator's stays
  carry_out(view, *state, FullScreenChange::leave, false);
  return FALSE;
}

void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
  auto state = lock_state<FullScreenState>(data);
  if (!state) return;
  // While the document is still there it leaves by itself, so that the
  // engine, which keeps the state of a page's full screen across
  // documents, lets the next one ask again.
  if (event == WEBKIT_LOAD_STARTED && state->rule.held_by_page()) ask_page_to_leave(view);
  if (event == WEBKIT_LOAD_COMMITTED) apply(view, *state, &FullScreen::document_gone);
}

void on_terminated(WebKitWebView* view, WebKitWebProcessTerminationReason, gpointer data) {
  if (auto state = lock_state<FullScreenState>(data))
    apply(view, *state, &FullScreen::document_gone);
}

gboolean on_key(GtkEventControllerKey* controller, guint keyval, guint, GdkModifierType,
                gpointer data) {
  if (keyval != GDK_KEY_Escape) return FALSE;
  auto state = lock_state<FullScreenState>(data);
  if (!state || !state->rule.full()) return FALSE;
  auto* view = WEBKIT_WEB_VIEW(gtk_event_controller_get_widget(GTK_EVENT_CONTROLLER(controller)));
  apply(view, *state, &FullScreen::escape);
  return TRUE;
}

}  // namespace

void attach_fullscreen(WebKitWebView* view) {
  auto state = own_by(view, state_key, std::make_shared<FullScreenState>());
  connect_weak(view, "enter-fullscreen", on_enter, state);
  connect_weak(view, "leave-fullscreen", on_leave, state);
  connect_weak(view, "load-changed", on_load_changed, state);
  connect_weak(view, "web-process-terminated", on_terminated, state);
  // Before the page sees the key: Escape is the window's while it is full
  // screen, whatever the page does with keys.
  GtkEventController* keys = gtk_event_controller_key_new();
  gtk_event_controller_set_propagation_phase(keys, GTK_PHASE_CAPTURE);
  connect_weak(keys, "key-pressed", on_key, state);
  gtk_widget_add_controller(GTK_WIDGET(view), keys);
}

void toggle_fullscreen(WebKitWebView* view) {
  if (auto* state = owned<FullScreenState>(view, state_key))
    apply(view, *state, &FullScreen::toggle);
}

}  // namespace shell::gtk
