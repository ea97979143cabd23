#pragma once
// The shell's own page where a main-frame load fails for a reason the
// recovery page leaves alone, in place of the engine's English one.
#include <webkit/webkit.h>

namespace shell::gtk {

// After attach_recovery: the recovery page takes the failures it knows first.
void attach_error_page(WebKitWebView* view);

}  // namespace shell::gtk
