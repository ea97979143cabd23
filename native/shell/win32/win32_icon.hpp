#pragma once
// The application icon: group 32512 of the program's own resources.
#include "win32_handles.hpp"

namespace shell::win32 {

inline constexpr int application_icon_id = 32512;

// At the size Windows gives large icons, or small ones; none when the
// program carries no such icon, or only a monochrome one.
IconPtr application_icon(bool small);

}  // namespace shell::win32
