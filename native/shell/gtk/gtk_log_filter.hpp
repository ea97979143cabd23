#pragma once
// The toolkit's warnings, less the one a seatless compositor brings.

namespace shell::gtk {

// Once the display is open.
void filter_toolkit_warnings();

}  // namespace shell::gtk
