#pragma once
#include <string>

#include "gtk_ptr.hpp"
#include "gtk_state.hpp"

namespace shell::gtk {

// The content manager of one web view: the bridge's two scripts, the
// program's initialisation script, and the native end of the bridge bound to
// that view alone.
ObjectPtr<WebKitUserContentManager> make_content_manager(
    const std::shared_ptr<detail::WindowState>& window, const std::optional<std::string>& script);

}  // namespace shell::gtk
