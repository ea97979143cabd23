#pragma once
#include <optional>
#include <string>

#include "gtk_ptr.hpp"
#include "gtk_state.hpp"

namespace shell::gtk {

// The content manager of a top-level web view: the bridge's two scripts, the
// program's initialisation script, and the bridge's native end. Views that
// pages open share their opener's.
ObjectPtr<WebKitUserContentManager> make_content_manager(detail::AppState& app,
                                                         const std::optional<std::string>& script);

// A page the window committed to is a new document, and the calls of the
// one before it end unanswered; so do those of a closed window.
void begin_document(detail::AppState& app, detail::WindowState& window);
void end_document(detail::AppState& app, detail::WindowState& window);

// Gives the window's web view its secret and tells its relay, after each
// commit of a local page.
void identify_to_relay(detail::WindowState& window);

}  // namespace shell::gtk
