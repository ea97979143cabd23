#pragma once
#include <webkit/webkit.h>

#include <string>

namespace shell::gtk {

// Refuses the page's navigations of `view` while one of the program's is
// pending (`shell/program_navigation.hpp`), and ends the page that tries.
// Connected before every other handler of the view's decisions.
void attach_program_navigation(WebKitWebView* view);

// The program loads `address` in `view` next; `target` is what a take-over
// loads after ending the page: `address`, or empty for a reload, which the
// recovery loads afresh at the page's own address.
void begin_program_navigation(WebKitWebView* view, const std::string& address,
                              const std::string& target);

}  // namespace shell::gtk
