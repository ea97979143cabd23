#pragma once
// How many windows the application keeps open at once. A window costs about
// 9 MB in the program and its engine and 6 MB in the X server; a page that
// opened them without end took 2.75 GB in 291 windows before the kernel
// ended the program. At most 32 keep that under half a gigabyte, and far
// above the few windows a server's screens open.
#include <cstddef>
#include <string>

namespace shell {

inline constexpr std::size_t max_open_windows = 32;

// Whether a page may have one more window while `open` are open.
constexpr bool may_open_window(std::size_t open) { return open < max_open_windows; }

// What the window whose page asked for one more is told.
std::string window_limit_notice();

}  // namespace shell
