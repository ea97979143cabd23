/*
 * Wraps a web view in an overlay and shows timed text over it. `add_notice_area` has to run first:
 * it puts the overlay in the view's place, adds a hidden label and stores a `Notice` on the view.
 * `show_notice` finds that record by its key, fills the label and starts the timer that hides it
 * again; without a record it does nothing.
 */
#include "gtk_notice.hpp"

#include <gtk/gtk.h>

#include "gtk_behaviour_state.hpp"
#include "gtk_ptr.hpp"
#include "gtk_timer.hpp"

namespace shell::gtk {

namespace {

// Used on two objects: on the view it names the `Notice`, on the display it marks that the style
// is loaded.
constexpr char notice_key[] = "shell-notice";

constexpr char notice_css[] = R"CSS(
.shell-notice {
  margin: 24px;
  padding: 12px 18px;
  background: #171a1f;
  color: #e6e9ee;
  border: 1px solid #2b313a;
  border-radius: 10px;
  box-shadow: 0 10px 30px rgba(0, 0, 0, 0.45);
  font-size: 15px;
}
.shell-question-backdrop { background: rgba(0, 0, 0, 0.45); }
progressbar.shell-loading trough,
progressbar.shell-loading progress {
  min-height: 4px;
  margin: 0;
  padding: 0;
  border: none;
  border-radius: 0;
}
progressbar.shell-loading trough { background: rgba(0, 0, 0, 0.35); }
/* Amber, plain to see over any page. */
progressbar.shell-loading progress { background: #f5a524; }
.shell-question {
  margin: 24px;
  padding: 20px 22px;
  background: #171a1f;
  color: #e6e9ee;
  border: 1px solid #2b313a;
  border-radius: 14px;
  box-shadow: 0 20px 60px rgba(0, 0, 0, 0.45);
  font-size: 16px;
}
)CSS";

struct Notice {
  // Held beside the overlay's reference: the view, and so this timer, may
  // outlive the overlay for a while.
  ObjectPtr<GtkWidget> label;
  // Declared after `label` and so destroyed before it: the timer's callback holds the label as a
  // bare pointer.
  Timer hide;
};

// The style belongs to the display, not to the widget. The mark makes each later window on the
// same display return early instead of adding another copy.
void add_style(GtkWidget* widget) {
  GdkDisplay* display = gtk_widget_get_display(widget);
  if (g_object_get_data(G_OBJECT(display), notice_key)) return;
  ObjectPtr<GtkCssProvider> provider(gtk_css_provider_new());
  gtk_css_provider_load_from_data(provider.get(), notice_css, -1);
  gtk_style_context_add_provider_for_display(display, GTK_STYLE_PROVIDER(provider.get()),
                                             GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_set_data(G_OBJECT(display), notice_key, GINT_TO_POINTER(1));
}

}  // namespace

void add_notice_area(WebKitWebView* view) {
  GtkWidget* page = GTK_WIDGET(view);
  GtkWidget* parent = gtk_widget_get_parent(page);
  if (!parent || !(GTK_IS_BOX(parent) || GTK_IS_WINDOW(parent))) return;

  GtkWidget* overlay = gtk_overlay_new();
  gtk_widget_set_hexpand(overlay, true);
  gtk_widget_set_vexpand(overlay, true);
  // Leaving the parent drops the parent's reference, which may be the last one; this keeps the
  // page alive until the overlay has taken it.
  const ObjectPtr<GtkWidget> keep = share(page);
  if (GTK_IS_BOX(parent)) {
    // Null when the page comes first, and the insertion then puts the overlay at the front. With a
    // bar, the page and a footer, `before` is the bar, so the order becomes bar, overlay, footer.
    GtkWidget* before = gtk_widget_get_prev_sibling(page);
    gtk_box_remove(GTK_BOX(parent), page);
    gtk_box_insert_child_after(GTK_BOX(parent), overlay, before);
  } else {
    // Replacing the window's child also takes the page out of it, so the overlay below receives a
    // page without a parent.
    gtk_window_set_child(GTK_WINDOW(parent), overlay);
  }
  gtk_overlay_set_child(GTK_OVERLAY(overlay), page);

  GtkWidget* label = gtk_label_new(nullptr);
  gtk_label_set_wrap(GTK_LABEL(label), true);
  gtk_label_set_selectable(GTK_LABEL(label), true);  // a saved file's path, to copy
  gtk_widget_add_css_class(label, "shell-notice");
  gtk_widget_set_halign(label, GTK_ALIGN_CENTER);
  gtk_widget_set_valign(label, GTK_ALIGN_END);
  gtk_widget_set_visible(label, false);
  gtk_overlay_add_overlay(GTK_OVERLAY(overlay), label);
  add_style(label);

  auto notice = std::make_shared<Notice>();
  notice->label = share(label);
  own_by(view, notice_key, std::move(notice));
}

void show_notice(WebKitWebView* view, const std::string& text, std::chrono::seconds how_long) {
  Notice* notice = owned<Notice>(view, notice_key);
  if (!notice) return;
  GtkWidget* label = notice->label.get();
  gtk_label_set_text(GTK_LABEL(label), text.c_str());
  gtk_widget_set_visible(label, true);
  notice->hide.start(how_long, [label] { gtk_widget_set_visible(label, false); });
}

}  // namespace shell::gtk
