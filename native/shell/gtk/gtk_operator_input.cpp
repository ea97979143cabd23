/*
 * Records the moment of the last button or key press in a view. Two controllers on the view share
 * one OperatorInput, so whichever fires last sets the time; they hold it weakly, and a press after
 * it is gone changes nothing.
 */
#include "gtk_operator_input.hpp"

#include <gtk/gtk.h>

#include "gtk_signal.hpp"

namespace shell::gtk {

namespace {

void note(gpointer data) {
  if (auto input = lock_state<OperatorInput>(data)) input->last = std::chrono::steady_clock::now();
}

void on_pressed(GtkGestureClick*, int, double, double, gpointer data) { note(data); }

// FALSE lets the key travel on to the view.
gboolean on_key(GtkEventControllerKey*, guint, guint, GdkModifierType, gpointer data) {
  note(data);
  return FALSE;
}

}  // namespace

void follow_operator_input(WebKitWebView* view, const std::shared_ptr<OperatorInput>& input) {
  // Seen before the view, and never claimed: the view still gets the event.
  GtkGesture* click = gtk_gesture_click_new();
  // Zero means any button; the gesture's default is the primary one alone.
  gtk_gesture_single_set_button(GTK_GESTURE_SINGLE(click), 0);
  gtk_event_controller_set_propagation_phase(GTK_EVENT_CONTROLLER(click), GTK_PHASE_CAPTURE);
  connect_weak(click, "pressed", on_pressed, input);
  gtk_widget_add_controller(GTK_WIDGET(view), GTK_EVENT_CONTROLLER(click));

  GtkEventController* keys = gtk_event_controller_key_new();
  gtk_event_controller_set_propagation_phase(keys, GTK_PHASE_CAPTURE);
  connect_weak(keys, "key-pressed", on_key, input);
  gtk_widget_add_controller(GTK_WIDGET(view), keys);
}

}  // namespace shell::gtk
