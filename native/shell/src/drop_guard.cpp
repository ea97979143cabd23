/*
 * Remembers the addresses of the latest drag so that an unprompted navigation to one of them can
 * be refused for a short time. Each new drag replaces the list.
 */
#include "shell/drop_guard.hpp"

#include <algorithm>

namespace shell {

void DropGuard::dragged(std::string_view uri_list, Clock::time_point now) {
  addresses_.clear();
  read_at_ = now;
  // One address a line; "#" begins a comment line (RFC 2483).
  while (!uri_list.empty()) {
    const auto end = uri_list.find_first_of("\r\n");
    const std::string_view line = uri_list.substr(0, end);
    // In a CRLF pair the line ends at the CR; the LF then yields an empty line, which is skipped.
    uri_list = end == std::string_view::npos ? std::string_view() : uri_list.substr(end + 1);
    if (!line.empty() && line.front() != '#') addresses_.emplace_back(line);
  }
}

bool DropGuard::refuses(std::string_view address, bool unprompted, Clock::time_point now) const {
  // A time exactly drop_window after the drag is still refused.
  if (!unprompted || now < read_at_ || now - read_at_ > drop_window) return false;
  return std::find(addresses_.begin(), addresses_.end(), address) != addresses_.end();
}

}  // namespace shell
