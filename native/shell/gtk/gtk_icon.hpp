#pragma once
// The icon of every window that sets none of its own.
#include <string_view>

namespace shell::gtk {

// Makes the icons under `resource_path` part of the default display's icon
// theme and names `icon_name` as the windows' default icon. Needs GTK
// initialised; without a display it does nothing, and a name the theme does
// not know leaves the windows without an icon.
void install_default_icon(std::string_view icon_name, std::string_view resource_path);

}  // namespace shell::gtk
