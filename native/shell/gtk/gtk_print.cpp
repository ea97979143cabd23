#include "gtk_print.hpp"

#include "gtk_ptr.hpp"
#include "gtk_shortcuts.hpp"

namespace shell::gtk {

namespace {

gboolean on_print(GtkWidget* widget, GVariant*, gpointer) {
  auto* view = WEBKIT_WEB_VIEW(widget);
  const ObjectPtr<WebKitPrintOperation> operation(webkit_print_operation_new(view));
  GtkRoot* root = gtk_widget_get_root(widget);
  webkit_print_operation_run_dialog(operation.get(),
                                    GTK_IS_WINDOW(root) ? GTK_WINDOW(root) : nullptr);
  return TRUE;
}

}  // namespace

void attach_print(WebKitWebView* view) {
  add_page_shortcuts(GTK_WIDGET(view), {{"<Control>p", on_print}});
}

}  // namespace shell::gtk
