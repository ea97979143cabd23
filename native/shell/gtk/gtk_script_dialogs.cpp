#include "gtk_script_dialogs.hpp"

#include <gtk/gtk.h>

#include <chrono>
#include <memory>
#include <string>

#include "gtk_behaviour_state.hpp"
#include "gtk_ptr.hpp"
#include "shell/script_dialog.hpp"

namespace shell::gtk {

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr char dialogs_key[] = "shell-script-dialogs";
// A page that opens its next dialog within this of the last one's closing is
// taken to be asking in a loop.
constexpr auto loop_gap = 2s;

constexpr char dialog_css[] = R"CSS(
.shell-dialog-backdrop { background: rgba(0, 0, 0, 0.45); }
.shell-dialog {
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

struct DialogDeleter {
  void operator()(WebKitScriptDialog* dialog) const { webkit_script_dialog_unref(dialog); }
};
using DialogPtr = std::unique_ptr<WebKitScriptDialog, DialogDeleter>;

struct ScriptDialogs : std::enable_shared_from_this<ScriptDialogs> {
  explicit ScriptDialogs(WebKitWebView* v) : view(v) {}
  WebKitWebView* view;  // the owner
  DialogPtr waiting;
  ScriptDialogKind kind = ScriptDialogKind::alert;
  Clock::time_point closed_at{};
  ObjectPtr<GtkWidget> backdrop;  // in the view's overlay while a dialog waits
  GtkWidget* entry = nullptr;     // prompt()'s field, inside the backdrop

  void answer(bool yes);
  void show(WebKitScriptDialog* dialog);
};

ScriptDialogKind kind_of(WebKitScriptDialog* dialog) {
  switch (webkit_script_dialog_get_dialog_type(dialog)) {
    case WEBKIT_SCRIPT_DIALOG_ALERT:
      return ScriptDialogKind::alert;
    case WEBKIT_SCRIPT_DIALOG_CONFIRM:
      return ScriptDialogKind::confirm;
    case WEBKIT_SCRIPT_DIALOG_PROMPT:
      return ScriptDialogKind::prompt;
    case WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM:
      return ScriptDialogKind::leave_page;
  }
  return ScriptDialogKind::alert;
}

void ScriptDialogs::answer(bool yes) {
  if (!waiting) return;
  // Taken first: closing resumes the page, which may ask again at once.
  const DialogPtr dialog = std::move(waiting);
  if (kind == ScriptDialogKind::confirm || kind == ScriptDialogKind::leave_page)
    webkit_script_dialog_confirm_set_confirmed(dialog.get(), yes);
  if (kind == ScriptDialogKind::prompt && yes && entry)
    webkit_script_dialog_prompt_set_text(dialog.get(), gtk_editable_get_text(GTK_EDITABLE(entry)));
  closed_at = Clock::now();
  if (backdrop) {
    GtkWidget* overlay = gtk_widget_get_parent(backdrop.get());
    if (GTK_IS_OVERLAY(overlay)) gtk_overlay_remove_overlay(GTK_OVERLAY(overlay), backdrop.get());
    backdrop.reset();
    entry = nullptr;
    gtk_widget_grab_focus(GTK_WIDGET(view));
  }
  webkit_script_dialog_close(dialog.get());
}

void add_style(GtkWidget* widget) {
  GdkDisplay* display = gtk_widget_get_display(widget);
  if (g_object_get_data(G_OBJECT(display), dialogs_key)) return;
  ObjectPtr<GtkCssProvider> provider(gtk_css_provider_new());
  gtk_css_provider_load_from_data(provider.get(), dialog_css, -1);
  gtk_style_context_add_provider_for_display(display, GTK_STYLE_PROVIDER(provider.get()),
                                             GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_set_data(G_OBJECT(display), dialogs_key, GINT_TO_POINTER(1));
}

void on_accept(GtkWidget*, gpointer data) {
  guarded([&] {
    if (auto dialogs = lock_state<ScriptDialogs>(data)) dialogs->answer(true);
  });
}

void on_refuse(GtkWidget*, gpointer data) {
  guarded([&] {
    if (auto dialogs = lock_state<ScriptDialogs>(data)) dialogs->answer(false);
  });
}

gboolean on_key(GtkEventControllerKey*, guint key, guint, GdkModifierType, gpointer data) {
  return guarded<gboolean>(FALSE, [&]() -> gboolean {
    auto dialogs = lock_state<ScriptDialogs>(data);
    if (!dialogs || key != GDK_KEY_Escape) return FALSE;
    dialogs->answer(dismissal_confirms(dialogs->kind));
    return TRUE;
  });
}

GtkWidget* button(const std::string& label, const std::shared_ptr<ScriptDialogs>& dialogs,
                  void (*handler)(GtkWidget*, gpointer)) {
  GtkWidget* widget = gtk_button_new_with_label(label.c_str());
  connect_weak(widget, "clicked", handler, dialogs);
  return widget;
}

void ScriptDialogs::show(WebKitScriptDialog* dialog) {
  kind = kind_of(dialog);
  waiting.reset(webkit_script_dialog_ref(dialog));
  GtkWidget* overlay = gtk_widget_get_parent(GTK_WIDGET(view));
  // A view with no place for it answers at once, as a browser with dialogs
  // turned off would.
  if (!GTK_IS_OVERLAY(overlay)) return answer(dismissal_confirms(kind));

  const auto self = shared_from_this();
  const char* text = webkit_script_dialog_get_message(dialog);
  const ScriptDialogFace face = script_dialog_face(kind, text ? text : "");

  GtkWidget* shade = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  gtk_widget_add_css_class(shade, "shell-dialog-backdrop");
  GtkWidget* card = gtk_box_new(GTK_ORIENTATION_VERTICAL, 16);
  gtk_widget_add_css_class(card, "shell-dialog");
  gtk_widget_set_halign(card, GTK_ALIGN_CENTER);
  gtk_widget_set_valign(card, GTK_ALIGN_CENTER);
  gtk_widget_set_vexpand(card, true);
  gtk_widget_set_size_request(card, 420, -1);
  gtk_box_append(GTK_BOX(shade), card);

  GtkWidget* message = gtk_label_new(face.message.c_str());
  gtk_label_set_wrap(GTK_LABEL(message), true);
  gtk_label_set_max_width_chars(GTK_LABEL(message), 60);
  gtk_label_set_xalign(GTK_LABEL(message), 0);
  gtk_box_append(GTK_BOX(card), message);
  if (face.takes_text) {
    entry = gtk_entry_new();
    const char* initial = webkit_script_dialog_prompt_get_default_text(dialog);
    gtk_editable_set_text(GTK_EDITABLE(entry), initial ? initial : "");
    connect_weak(entry, "activate", on_accept, self);
    gtk_box_append(GTK_BOX(card), entry);
  }
  GtkWidget* buttons = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 8);
  gtk_widget_set_halign(buttons, GTK_ALIGN_END);
  if (face.refuse) gtk_box_append(GTK_BOX(buttons), button(*face.refuse, self, on_refuse));
  GtkWidget* accept = button(face.accept, self, on_accept);
  gtk_box_append(GTK_BOX(buttons), accept);
  gtk_box_append(GTK_BOX(card), buttons);

  GtkEventController* keys = gtk_event_controller_key_new();
  gtk_event_controller_set_propagation_phase(keys, GTK_PHASE_CAPTURE);
  connect_weak(keys, "key-pressed", on_key, self);
  gtk_widget_add_controller(shade, keys);

  backdrop = share(shade);
  gtk_overlay_add_overlay(GTK_OVERLAY(overlay), shade);
  add_style(shade);
  gtk_widget_grab_focus(entry ? entry : accept);
}

gboolean on_script_dialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer data) {
  return guarded<gboolean>(FALSE, [&]() -> gboolean {
    auto dialogs = lock_state<ScriptDialogs>(data);
    if (!dialogs) return FALSE;
    // The page is held until this one is answered: there is never a second.
    dialogs->answer(dismissal_confirms(dialogs->kind));
    dialogs->show(dialog);
    return TRUE;
  });
}

void on_terminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer data) {
  guarded([&] {
    if (auto dialogs = lock_state<ScriptDialogs>(data)) dialogs->answer(false);
  });
}

}  // namespace

void attach_script_dialogs(WebKitWebView* view) {
  auto dialogs = own_by(view, dialogs_key, std::make_shared<ScriptDialogs>(view));
  connect_weak(view, "script-dialog", on_script_dialog, dialogs);
  connect_weak(view, "web-process-terminated", on_terminated, dialogs);
}

bool script_dialog_waits(WebKitWebView* view) {
  const ScriptDialogs* dialogs = owned<ScriptDialogs>(view, dialogs_key);
  return dialogs && dialogs->waiting;
}

bool held_by_script_dialog(WebKitWebView* view) {
  const ScriptDialogs* dialogs = owned<ScriptDialogs>(view, dialogs_key);
  return dialogs && (dialogs->waiting || Clock::now() - dialogs->closed_at < loop_gap);
}

void dismiss_script_dialog(WebKitWebView* view) {
  if (ScriptDialogs* dialogs = owned<ScriptDialogs>(view, dialogs_key))
    dialogs->answer(dismissal_confirms(dialogs->kind));
}

}  // namespace shell::gtk
