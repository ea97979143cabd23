#pragma once
// Where a page's request for a window may lead. The local origin is
// display-isolated for windows too; and a window found by its label is
// navigated natively, past the checks the engine makes of the page that
// asked, so it goes only where that page could go itself.
#include <string_view>

#include "shell/url.hpp"

namespace shell {

// A page off the local origin gets no window on it.
bool may_open_window_on(const Url& target, std::string_view opener_address);

// To the web, or to the local origin when a local page asks. A javascript:
// URL would run in whatever page the window shows, of any server; a file:
// URL would show a file of the disk.
bool may_navigate_found_window(const Url& target, std::string_view opener_address);

}  // namespace shell
