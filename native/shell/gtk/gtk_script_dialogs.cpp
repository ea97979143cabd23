/*
 * Shows a page's script dialogs as questions over its view and hands the answers back to the
 * engine. The signal handler keeps a reference to the dialog and returns at once; the question's
 * callback later sets the result and closes the dialog, which lets the page run on. State hangs on
 * the view, where the functions at the end look it up.
 */
#include "gtk_script_dialogs.hpp"

#include <chrono>
#include <memory>
#include <string>

#include "gtk_behaviour_state.hpp"
#include "gtk_question.hpp"
#include "shell/script_dialog.hpp"
#include "shell/takeover.hpp"

namespace shell::gtk {

namespace {

using Clock = std::chrono::steady_clock;

constexpr char dialogs_key[] = "shell-script-dialogs";

struct DialogDeleter {
  void operator()(WebKitScriptDialog* dialog) const { webkit_script_dialog_unref(dialog); }
};
using DialogPtr = std::unique_ptr<WebKitScriptDialog, DialogDeleter>;

struct ScriptDialogs : std::enable_shared_from_this<ScriptDialogs> {
  explicit ScriptDialogs(WebKitWebView* v) : view(v) {}
  WebKitWebView* view;  // the owner
  // Held from show() until answer() takes it; null means no dialog is open, and `kind` then means
  // nothing.
  DialogPtr waiting;
  ScriptDialogKind kind = ScriptDialogKind::alert;
  ScriptDialogHold hold;

  void answer(bool yes, const std::string& text);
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

void ScriptDialogs::answer(bool yes, const std::string& text) {
  if (!waiting) return;
  // Taken first: closing resumes the page, which may ask again at once.
  const DialogPtr dialog = std::move(waiting);
  if (kind == ScriptDialogKind::confirm || kind == ScriptDialogKind::leave_page)
    webkit_script_dialog_confirm_set_confirmed(dialog.get(), yes);
  // On no, a prompt's text is left unset, so a refusal stays distinct from an empty text accepted.
  if (kind == ScriptDialogKind::prompt && yes)
    webkit_script_dialog_prompt_set_text(dialog.get(), text.c_str());
  // Must precede the close: a dialog the resumed page opens at once would call shown(), and this
  // closed() would then land after it.
  hold.closed(Clock::now());
  webkit_script_dialog_close(dialog.get());
}

void ScriptDialogs::show(WebKitScriptDialog* dialog) {
  kind = kind_of(dialog);
  // The reference keeps the dialog open beyond the signal. It is stored before ask(), which may
  // answer no at once.
  waiting.reset(webkit_script_dialog_ref(dialog));
  hold.shown();
  const char* message = webkit_script_dialog_get_message(dialog);
  const ScriptDialogFace face = script_dialog_face(kind, message ? message : "");
  std::optional<std::string> initial;
  if (face.takes_text) {
    const char* text = webkit_script_dialog_prompt_get_default_text(dialog);
    initial = text ? text : "";
  }
  ask(view, {face.message, face.accept, face.refuse, initial},
      [weak = weak_from_this()](bool yes, const std::string& text) {
        if (auto dialogs = weak.lock()) dialogs->answer(yes, text);
      });
}

gboolean on_script_dialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer data) {
  auto dialogs = lock_state<ScriptDialogs>(data);
  if (!dialogs) return FALSE;
  // The page is held until this one is answered: there is never a second.
  withdraw_question(dialogs->view);
  // Comes after the withdrawal because a question's callback answers whatever `waiting` holds: an
  // older one run from within ask() would close this new dialog.
  dialogs->show(dialog);
  return TRUE;
}

}  // namespace

void attach_script_dialogs(WebKitWebView* view) {
  auto dialogs = own_by(view, dialogs_key, std::make_shared<ScriptDialogs>(view));
  connect_weak(view, "script-dialog", on_script_dialog, dialogs);
}

bool script_dialog_waits(WebKitWebView* view) {
  const ScriptDialogs* dialogs = owned<ScriptDialogs>(view, dialogs_key);
  return dialogs && dialogs->waiting;
}

bool held_by_script_dialog(WebKitWebView* view) {
  const ScriptDialogs* dialogs = owned<ScriptDialogs>(view, dialogs_key);
  return dialogs && dialogs->hold.holds(Clock::now());
}

void dismiss_script_dialog(WebKitWebView* view) {
  // Without this check, a question that is not a script's would be answered no as well.
  if (script_dialog_waits(view)) withdraw_question(view);
}

}  // namespace shell::gtk
