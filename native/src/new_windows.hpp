#pragma once
// Windows that pages open: at most one per window label, reused while it is
// open.
#include "shell/application.hpp"
#include "shell/window.hpp"

namespace orvane {

// Sends the request to the open window of its label, or builds a new one for
// it. Never fails: what cannot be done is dropped and the request denied.
shell::NewWindowResponse handle_new_window(shell::Application& app,
                                           shell::NewWindowRequest& request);

}  // namespace orvane
