#pragma once
// The isolated world of the shell's own scripts in a page (the renderer
// probes, the request to leave full screen): the page neither sees nor
// changes them.

namespace shell::gtk {

// Every content manager names it in a user script (`make_content_manager`):
// WebKitGTK 2.54 makes a world that no user script names anew for each
// script run in it, and the renderer keeps each of them with a global object
// of its own, so a probe every few seconds and one at every reload grew the
// renderer without end.
inline constexpr char own_world[] = "shell-own";

}  // namespace shell::gtk
