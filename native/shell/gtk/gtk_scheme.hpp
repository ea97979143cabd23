#pragma once

namespace shell::detail {
struct AppState;
}

namespace shell::gtk {

// Serves the local origin from the asset table and tells the engine how far
// that scheme is trusted.
void register_local_scheme(detail::AppState& state);

}  // namespace shell::gtk
