#include "gtk_shortcuts.hpp"

namespace shell::gtk {

void add_page_shortcuts(GtkWidget* view, std::initializer_list<PageShortcut> shortcuts) {
  GtkEventController* controller = gtk_shortcut_controller_new();
  gtk_event_controller_set_propagation_phase(controller, GTK_PHASE_CAPTURE);
  for (const auto& shortcut : shortcuts) {
    GtkShortcutTrigger* trigger = gtk_shortcut_trigger_parse_string(shortcut.triggers);
    if (!trigger) continue;
    gtk_shortcut_controller_add_shortcut(
        GTK_SHORTCUT_CONTROLLER(controller),
        gtk_shortcut_new(trigger, gtk_callback_action_new(shortcut.action, nullptr, nullptr)));
  }
  gtk_widget_add_controller(view, controller);
}

}  // namespace shell::gtk
