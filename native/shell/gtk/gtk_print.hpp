#pragma once
#include <webkit/webkit.h>

#include <memory>

#include "gtk_operator_input.hpp"

namespace shell::gtk {

// Ctrl+P opens the print dialog for the page; a page's print() opens it only
// as the answer to the operator's press (shell/print_gate.hpp). The dialog
// closes with the document it prints.
void attach_print(WebKitWebView* view, const std::shared_ptr<OperatorInput>& input);

}  // namespace shell::gtk
