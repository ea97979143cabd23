#pragma once
#include <string_view>

#include "gtk_state.hpp"
#include "shell/bridge.hpp"

namespace shell::gtk {

// Carries out one of the shell's own page operations for the page in
// `window`, once the permission table has allowed it.
Result<Json> run_page_operation(detail::AppState& app, detail::WindowState& window,
                                std::string_view operation, const Json& args);

}  // namespace shell::gtk
