#pragma once
// The page's context menu under the program's pt-BR labels.
#include <webkit/webkit.h>

namespace shell::gtk {

// Entries the program has no label for (the engine's input methods, the
// Unicode control characters, the inspector) are left out; spelling
// suggestions keep their words.
void attach_context_menu(WebKitWebView* view);

}  // namespace shell::gtk
