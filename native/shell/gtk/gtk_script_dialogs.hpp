#pragma once
#include <webkit/webkit.h>

namespace shell::gtk {

// Shows a page's alert(), confirm(), prompt() and the question before it is
// left as the shell's questions over the page, and knows which one waits.
void attach_script_dialogs(WebKitWebView* view);

// Whether a dialog of the page waits for the operator's answer.
bool script_dialog_waits(WebKitWebView* view);

// Whether the page's script is held by a dialog now, or was a moment ago: a
// page that asks again and again is held all the same.
bool held_by_script_dialog(WebKitWebView* view);

// Closes the dialog that waits, as if the operator had said no.
void dismiss_script_dialog(WebKitWebView* view);

}  // namespace shell::gtk
