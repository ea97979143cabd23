#pragma once
// When the shell tries a screen again by itself: the growing pause of the
// recovery page, and the budget of automatic reloads after the page's
// renderer went away.
#include <chrono>
#include <cstddef>
#include <deque>

namespace shell {

// 2 s, 4 s, 8 s, 16 s, then 30 s for as long as the failures go on.
class Backoff {
 public:
  std::chrono::seconds next();
  void reset() { failures_ = 0; }

 private:
  int failures_ = 0;
};

// Allows `limit` restarts within any `window`; a renderer that keeps dying
// past that is left to the recovery page, whose pauses grow.
class RestartBudget {
 public:
  using Clock = std::chrono::steady_clock;
  RestartBudget(std::size_t limit, Clock::duration window) : limit_(limit), window_(window) {}
  bool take(Clock::time_point now);

 private:
  std::size_t limit_;
  Clock::duration window_;
  std::deque<Clock::time_point> recent_;
};

}  // namespace shell
