#pragma once
// Whether a page's renderer still takes work: a trivial script in a world of
// the shell's own, answered as soon as the renderer is free.
#include <webkit/webkit.h>

#include <functional>

namespace shell::gtk {

// Evaluates a trivial script in the shell's world of the view's page and
// calls `answered` on any answer, an error too; never when the renderer is
// held.
void probe_renderer(WebKitWebView* view, std::function<void()> answered);

}  // namespace shell::gtk
