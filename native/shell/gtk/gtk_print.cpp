/*
 * Opens the print dialog from two sides, the operator's shortcut and the page's print signal, and
 * lets one `PrintGate` per view decide on both. While the dialog runs, its nested loop still
 * delivers the view's signals, so a newly committed document or the end of the web process can
 * close the dialog. That ends the loop, and `run_dialog` then reports the closing to the gate.
 */
#include "gtk_print.hpp"

#include "gtk_behaviour_state.hpp"
#include "gtk_ptr.hpp"
#include "gtk_shortcuts.hpp"
#include "shell/print_gate.hpp"

namespace shell::gtk {

namespace {

constexpr const char* state_key = "shell-print";

struct PrintState {
  PrintGate gate;
  std::shared_ptr<OperatorInput> input;
};

GtkWindow* window_of(WebKitWebView* view) {
  GtkRoot* root = gtk_widget_get_root(GTK_WIDGET(view));
  return GTK_IS_WINDOW(root) ? GTK_WINDOW(root) : nullptr;
}

// Returns once the dialog has closed; the loop runs on meanwhile.
void run_dialog(WebKitWebView* view, PrintState& state, WebKitPrintOperation* operation) {
  // The nested loop may take the window down. `state` is a plain reference to something the view
  // owns, so the view has to live until the gate has been told.
  const ObjectPtr<WebKitWebView> held(share(view));
  webkit_print_operation_run_dialog(operation, window_of(view));
  state.gate.closed(PrintGate::Clock::now());
}

void on_key(WebKitWebView* view) {
  auto* state = owned<PrintState>(view, state_key);
  if (!state || !state->gate.operator_asks()) return;
  const ObjectPtr<WebKitPrintOperation> operation(webkit_print_operation_new(view));
  run_dialog(view, *state, operation.get());
}

gboolean on_page_print(WebKitWebView* view, WebKitPrintOperation* operation, gpointer data) {
  auto state = lock_state<PrintState>(data);
  // Without any press so far, the gate gets the clock's epoch as the time of the last one.
  if (state && state->gate.page_asks(PrintGate::Clock::now(),
                                     state->input->last.value_or(PrintGate::Clock::time_point{})))
    run_dialog(view, *state, operation);
  return TRUE;  // the engine's own dialog would open without asking
}

// The dialog belongs to the document that asked for it: it closes with it.
void close_dialog(WebKitWebView* view) {
  auto* state = owned<PrintState>(view, state_key);
  GtkWindow* window = window_of(view);
  if (!state || !state->gate.open() || !window) return;
  // WebKit creates the dialog itself, so it can only be recognised by type. The lookup gives 0
  // while that type is not registered, which means that no such dialog exists yet.
  const GType dialog_type = g_type_from_name("GtkPrintUnixDialog");
  if (dialog_type == 0) return;
  GListModel* toplevels = gtk_window_get_toplevels();
  for (guint i = 0; i < g_list_model_get_n_items(toplevels); ++i) {
    // The list hands out a new reference for each item, which the pointer releases.
    const ObjectPtr<GtkWindow> other(GTK_WINDOW(g_list_model_get_item(toplevels, i)));
    // Both tests are needed: print dialogs of other windows and other dialogs of this window stay
    // open.
    if (gtk_window_get_transient_for(other.get()) == window &&
        G_TYPE_CHECK_INSTANCE_TYPE(other.get(), dialog_type))
      gtk_window_close(other.get());
  }
}

void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer) {
  // Only a commit replaces the document. A load that has merely started may still fail and leave
  // the printed page in place.
  if (event == WEBKIT_LOAD_COMMITTED) close_dialog(view);
}

void on_terminated(WebKitWebView* view, WebKitWebProcessTerminationReason, gpointer) {
  close_dialog(view);
}

}  // namespace

void attach_print(WebKitWebView* view, const std::shared_ptr<OperatorInput>& input) {
  auto state = own_by(view, state_key, std::make_shared<PrintState>(PrintState{{}, input}));
  connect_weak(view, "print", on_page_print, state);
  connect_weak(view, "load-changed", on_load_changed, state);
  connect_weak(view, "web-process-terminated", on_terminated, state);
  add_page_shortcuts(view, {{"<Control>p", on_key}});
}

}  // namespace shell::gtk
