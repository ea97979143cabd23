#pragma once
#include <webkit/webkit.h>

#include <string>

namespace shell::gtk {

// The window heals itself: a server screen that cannot be loaded gives way to
// the recovery page, which tries the address again with growing pauses and
// returns to it as soon as the server answers; a renderer that dies (crash,
// kill, memory limit, or ended for hanging) reloads the last address, at most
// 3 times in 5 minutes, and after that the recovery page takes over.
void attach_recovery(WebKitWebView* view, const std::string& colour);

// A window that a page opened belongs to its opener's server: another site
// that does not answer in it is not called the server.
void follow_opener(WebKitWebView* view, WebKitWebView* opener);

}  // namespace shell::gtk
