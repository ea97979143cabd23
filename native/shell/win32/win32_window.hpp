#pragma once
// The shell's windows as Win32 top-level windows of one class of the
// backend's, each with its menu bar and its engine's view.
#include <windows.h>

namespace shell::detail {
struct AppState;
}

namespace shell::win32 {

inline constexpr wchar_t window_class[] = L"OrvaneWindow";

// Once per process; the class carries the application icon.
void register_window_class();
// The window of the shell's that `window` lies in, or none.
HWND shell_window_of(HWND window);

// Logical pixels at the DPI of `window` (96 is 100 %).
int physical(int logical, UINT dpi);

}  // namespace shell::win32
