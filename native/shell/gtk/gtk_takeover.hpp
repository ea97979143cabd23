#pragma once
#include <webkit/webkit.h>

#include <string>

namespace shell::gtk {

// What the operator asked of a window reaches it whatever its page does: a
// page held by a script dialog, or one that does not answer within a moment,
// has its renderer ended. Then `target` is loaded, or, when it is empty, the
// recovery loads the page afresh at its own address (a reload).
void take_over(WebKitWebView* view, const std::string& target);

// Ends the page's renderer at once, then loads `target` as `take_over` does.
void end_page_now(WebKitWebView* view, const std::string& target);

// Whether the renderer's end was a take-over's, which loads a page of its
// own; asked once per end.
bool ended_for_take_over(WebKitWebView* view);

}  // namespace shell::gtk
