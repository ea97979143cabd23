#pragma once
// The look and the answers of a page's script dialogs (alert, confirm,
// prompt, the question before a page is left), shown in the window itself.
#include <optional>
#include <string>

namespace shell {

enum class ScriptDialogKind { alert, confirm, prompt, leave_page };

struct ScriptDialogFace {
  std::string message;                // the page's own text, or ours before leaving
  std::string accept;                 // the button that answers yes
  std::optional<std::string> refuse;  // the button that answers no, where there is one
  bool takes_text = false;            // prompt(): a field with the page's default text
};

// What the operator sees for a dialog of `kind` whose page says `message`.
ScriptDialogFace script_dialog_face(ScriptDialogKind kind, std::string message);

}  // namespace shell
