#pragma once
#include <webkit/webkit.h>

namespace shell::gtk {

// A server screen gets none of the engine's guarded features: camera,
// microphone, screen capture, device list, location, notifications, pointer
// lock, protected media, storage access across sites and clipboard reading
// by script are all refused without asking, and queries about them say so.
// Nothing a control screen shows needs them, and nobody is at a 24/7 screen
// to answer a prompt.
void attach_permission_requests(WebKitWebView* view);

}  // namespace shell::gtk
