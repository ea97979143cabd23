/*
 * Turns key shortcuts and Ctrl with the wheel into zoom changes of a web view. Steps start from
 * the level the view reports, while a reset ignores it. Every path ends in one setter, which
 * applies the level and then shows it.
 */
#include "gtk_zoom.hpp"

#include "gtk_behaviour_state.hpp"
#include "gtk_notice.hpp"
#include "gtk_shortcuts.hpp"
#include "shell/behaviour_texts.hpp"
#include "shell/zoom.hpp"

namespace shell::gtk {

namespace {

using namespace std::chrono_literals;

void set_zoom(WebKitWebView* view, double level) {
  webkit_web_view_set_zoom_level(view, level);
  // The level is already applied, so a notice that throws is reported and costs only the message.
  guarded([&] { show_notice(view, zoom_text(level), 2s); });
}

void on_zoom_in(WebKitWebView* view) {
  set_zoom(view, zoom_in(webkit_web_view_get_zoom_level(view)));
}
void on_zoom_out(WebKitWebView* view) {
  set_zoom(view, zoom_out(webkit_web_view_get_zoom_level(view)));
}
void on_zoom_reset(WebKitWebView* view) { set_zoom(view, zoom_reset); }

gboolean on_scroll(GtkEventControllerScroll* scroll, double, double dy, gpointer) {
  const auto state = gtk_event_controller_get_current_event_state(GTK_EVENT_CONTROLLER(scroll));
  // FALSE passes the event on, so plain scrolling and purely sideways steps can still reach the
  // page.
  if (!(state & GDK_CONTROL_MASK) || dy == 0) return FALSE;
  auto* view = WEBKIT_WEB_VIEW(gtk_event_controller_get_widget(GTK_EVENT_CONTROLLER(scroll)));
  const double level = webkit_web_view_get_zoom_level(view);
  // Negative is wheel up: a dy of -1 zooms in.
  set_zoom(view, dy < 0 ? zoom_in(level) : zoom_out(level));
  return TRUE;
}

}  // namespace

void attach_zoom(WebKitWebView* view) {
  add_page_shortcuts(view, {
                               {"<Control>equal|<Control>plus|<Control>KP_Add", on_zoom_in},
                               {"<Control>minus|<Control>KP_Subtract", on_zoom_out},
                               {"<Control>0|<Control>KP_0", on_zoom_reset},
                           });
  // Discrete: a touchpad's stream of small steps zooms one step per notch's
  // worth, not one per event.
  GtkEventController* scroll =
      gtk_event_controller_scroll_new(static_cast<GtkEventControllerScrollFlags>(
          GTK_EVENT_CONTROLLER_SCROLL_VERTICAL | GTK_EVENT_CONTROLLER_SCROLL_DISCRETE));
  // Capture comes before the target and bubble phases, so this handler can claim the event first.
  gtk_event_controller_set_propagation_phase(scroll, GTK_PHASE_CAPTURE);
  g_signal_connect(scroll, "scroll", G_CALLBACK(behind_barrier<on_scroll>), nullptr);
  // The view takes ownership of the controller.
  gtk_widget_add_controller(GTK_WIDGET(view), scroll);
}

}  // namespace shell::gtk
