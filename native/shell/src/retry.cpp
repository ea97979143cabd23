/*
 * Spaces out repeated tries with growing pauses and limits how many restarts fit in a sliding
 * stretch of time.
 */
#include "shell/retry.hpp"

#include <algorithm>
#include <array>

namespace shell {

std::chrono::seconds Backoff::next() {
  static constexpr std::array<int, 5> pauses{2, 4, 8, 16, 30};
  // The counter stops at 5: from 0 the pauses run 2, 4, 8, 16, 30 and then stay at 30.
  const auto index = std::min<std::size_t>(static_cast<std::size_t>(failures_), pauses.size() - 1);
  if (failures_ < static_cast<int>(pauses.size())) ++failures_;
  return std::chrono::seconds(pauses[index]);
}

bool RestartBudget::take(Clock::time_point now) {
  while (!recent_.empty() && now - recent_.front() >= window_) recent_.pop_front();
  // A refused restart is not recorded, so asking again does not prolong the wait.
  if (recent_.size() >= limit_) return false;
  recent_.push_back(now);
  return true;
}

}  // namespace shell
