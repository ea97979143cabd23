#include "shell/script_dialog.hpp"

#include <utility>

namespace shell {

ScriptDialogFace script_dialog_face(ScriptDialogKind kind, std::string message) {
  switch (kind) {
    case ScriptDialogKind::alert:
      return {std::move(message), "OK", std::nullopt, false};
    case ScriptDialogKind::confirm:
      return {std::move(message), "OK", "Cancelar", false};
    case ScriptDialogKind::prompt:
      return {std::move(message), "OK", "Cancelar", true};
    case ScriptDialogKind::leave_page:
      // The engine hands over no text of the page's for this question.
      return {"Sair desta página? O que foi alterado nela pode se perder.", "Sair", "Ficar", false};
  }
  return {std::move(message), "OK", std::nullopt, false};
}

}  // namespace shell
