#pragma once
// A server's or a proxy's request for a user and a password, asked by the
// shell's own question over the page, in pt-BR.
#include <webkit/webkit.h>

namespace shell::gtk {

// The answer is kept for the session alone, never on disk. Certificates and
// their PINs are never asked for: such a request is refused.
void attach_login(WebKitWebView* view);

}  // namespace shell::gtk
