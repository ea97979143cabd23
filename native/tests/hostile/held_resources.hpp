#pragma once
// What this process holds of the system's, counted the system's way
// (posix_held_resources.cpp, win32_held_resources.cpp).
#include <cstddef>

namespace orvane::hostile {

struct Held {
  std::size_t threads;
  std::size_t descriptors;  // open files and sockets; on Windows every handle
  // How far the descriptors may move with no check to blame: Wine's own
  // handles come and go as they please.
  std::size_t descriptor_drift;
};

Held held_now();

}  // namespace orvane::hostile
