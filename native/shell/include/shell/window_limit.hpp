#pragma once
// How many windows the application keeps open at once. A page that opened
// windows without end took 2.75 GB in 291 windows before the kernel ended
// the program: about 9 MB a window in the program and its engine, 6 MB in
// the X server. With 31 windows beside the main one the program and its
// engine take 230 to 390 MB more than with one, so at most 32 keep such a
// flood under half a gigabyte, far above the few windows a server's screens
// open.
#include <cstddef>
#include <string>

namespace shell {

inline constexpr std::size_t max_open_windows = 32;

// Whether a page may have one more window while `open` are open.
constexpr bool may_open_window(std::size_t open) { return open < max_open_windows; }

// What the window whose page asked for one more is told.
std::string window_limit_notice();

}  // namespace shell
