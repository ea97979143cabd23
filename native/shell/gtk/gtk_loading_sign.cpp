#include "gtk_loading_sign.hpp"

#include <gtk/gtk.h>

#include "gtk_behaviour_state.hpp"
#include "gtk_ptr.hpp"
#include "gtk_signal.hpp"

namespace shell::gtk {

namespace {

constexpr char sign_key[] = "shell-loading-sign";

struct Sign {
  ObjectPtr<GtkWidget> bar;  // beside the overlay's reference, as the notice's
};

// The engine's estimate, but never an empty bar: a server that has not
// answered yet still shows that something is under way.
void on_progress(WebKitWebView* view, GParamSpec*, gpointer data) {
  const auto sign = lock_state<Sign>(data);
  if (!sign) return;
  const double progress = webkit_web_view_get_estimated_load_progress(view);
  gtk_progress_bar_set_fraction(GTK_PROGRESS_BAR(sign->bar.get()), progress < 0.2 ? 0.2 : progress);
}

}  // namespace

void add_loading_sign(WebKitWebView* view) {
  GtkWidget* overlay = gtk_widget_get_parent(GTK_WIDGET(view));
  if (!GTK_IS_OVERLAY(overlay)) return;
  GtkWidget* bar = gtk_progress_bar_new();
  // Styled with the notice area.
  gtk_widget_add_css_class(bar, "shell-loading");
  gtk_widget_set_valign(bar, GTK_ALIGN_START);
  gtk_widget_set_hexpand(bar, true);
  // Never in the way of the page's own controls.
  gtk_widget_set_can_target(bar, false);
  gtk_widget_set_visible(bar, false);
  gtk_overlay_add_overlay(GTK_OVERLAY(overlay), bar);
  auto sign = own_by(view, sign_key, std::make_shared<Sign>(Sign{share(bar)}));
  connect_weak(view, "notify::estimated-load-progress", on_progress, sign);
}

void show_loading_sign(WebKitWebView* view, bool shown) {
  if (Sign* sign = owned<Sign>(view, sign_key)) gtk_widget_set_visible(sign->bar.get(), shown);
}

}  // namespace shell::gtk
