/*
 * Counts this process's threads and open descriptors by listing /proc/self; the descriptor count
 * includes the one that the listing itself holds open.
 */
#include <filesystem>
#include <iterator>

#include "held_resources.hpp"

namespace orvane::hostile {

namespace {

std::size_t entries_of(const char* directory) {
  const auto entries = std::filesystem::directory_iterator(directory);
  return static_cast<std::size_t>(std::distance(begin(entries), end(entries)));
}

}  // namespace

Held held_now() { return {entries_of("/proc/self/task"), entries_of("/proc/self/fd"), 0}; }

}  // namespace orvane::hostile
