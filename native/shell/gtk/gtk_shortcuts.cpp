/*
 * Puts a list of key triggers into one capture-phase shortcut controller on the view's window.
 * Each shortcut carries its own Target with a weak reference to the view: run resolves it at the
 * key press and calls the action, and forget frees it.
 */
#include "gtk_shortcuts.hpp"

#include "gtk_ptr.hpp"
#include "gtk_signal.hpp"

namespace shell::gtk {

namespace {

// The view, for as long as it lives; the window's controller may outlive it.
struct Target {
  GWeakRef view;
  void (*action)(WebKitWebView*);
};

gboolean run(GtkWidget*, GVariant*, gpointer data) {
  auto& target = *static_cast<Target*>(data);
  auto* view = static_cast<WebKitWebView*>(g_weak_ref_get(&target.view));
  if (!view) return FALSE;
  // Adopts the strong reference that g_weak_ref_get returned, so the view outlives an action that
  // closes its window.
  const ObjectPtr<WebKitWebView> held(view);
  target.action(view);
  return TRUE;
}

void forget(gpointer data) {
  auto* target = static_cast<Target*>(data);
  g_weak_ref_clear(&target->view);
  delete target;
}

}  // namespace

void add_page_shortcuts(WebKitWebView* view, std::initializer_list<PageShortcut> shortcuts) {
  GtkRoot* root = gtk_widget_get_root(GTK_WIDGET(view));
  if (!GTK_IS_WINDOW(root)) return;
  GtkEventController* controller = gtk_shortcut_controller_new();
  gtk_event_controller_set_propagation_phase(controller, GTK_PHASE_CAPTURE);
  for (const auto& shortcut : shortcuts) {
    GtkShortcutTrigger* trigger = gtk_shortcut_trigger_parse_string(shortcut.triggers);
    if (!trigger) continue;
    auto* target = new Target{{}, shortcut.action};
    // Initialised at its final heap address, as GLib keeps track of a weak reference by its
    // location.
    g_weak_ref_init(&target->view, view);
    gtk_shortcut_controller_add_shortcut(
        GTK_SHORTCUT_CONTROLLER(controller),
        gtk_shortcut_new(trigger, gtk_callback_action_new(behind_barrier<run>, target, forget)));
  }
  gtk_widget_add_controller(GTK_WIDGET(root), controller);
}

}  // namespace shell::gtk
