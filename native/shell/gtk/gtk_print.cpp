/*
 * Binds Ctrl+P on a view to the engine's print dialog.
 */
#include "gtk_print.hpp"

#include "gtk_ptr.hpp"
#include "gtk_shortcuts.hpp"

namespace shell::gtk {

namespace {

void on_print(WebKitWebView* view) {
  const ObjectPtr<WebKitPrintOperation> operation(webkit_print_operation_new(view));
  GtkRoot* root = gtk_widget_get_root(GTK_WIDGET(view));
  // A view whose root is not a window still gets the dialog, without a parent.
  webkit_print_operation_run_dialog(operation.get(),
                                    GTK_IS_WINDOW(root) ? GTK_WINDOW(root) : nullptr);
}

}  // namespace

void attach_print(WebKitWebView* view) { add_page_shortcuts(view, {{"<Control>p", on_print}}); }

}  // namespace shell::gtk
