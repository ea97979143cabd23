#pragma once
// Short messages of the shell's own over the page of a window (where a
// download was saved, the zoom level), in the look of the start page.
#include <webkit/webkit.h>

#include <chrono>
#include <string>

namespace shell::gtk {

// Puts the view into an overlay that can carry a notice, a question of
// gtk_question.hpp and the loading sign of gtk_loading_sign.hpp, with the
// style of all three. Call once, before
// the window is shown; a view outside a box or window gets no notices.
void add_notice_area(WebKitWebView* view);

// Shows `text` as plain text for `how_long`, replacing the notice shown.
void show_notice(WebKitWebView* view, const std::string& text, std::chrono::seconds how_long);

}  // namespace shell::gtk
