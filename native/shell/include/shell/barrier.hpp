#pragma once
// The one barrier between a backend's C callbacks (signals, timers, watched
// descriptors, scheme requests, actions) and the C++ they run. An exception
// must not unwind through C frames. One that reaches the barrier ends the
// callback it came from, which gives its caller's default (the engine
// decides, the key goes on to the page), and is reported on standard error;
// the program runs on. A window on air stays with the operator: a handler
// that failed part-way leaves one step undone, which the screen's own
// recovery heals, where ending the program would blank every window.
#include <cstdio>
#include <exception>

namespace shell {

namespace barrier_detail {

inline void report_current_exception() noexcept {
  const char* what = "an exception of no standard type";
  try {
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  std::fprintf(stderr, "shell: a callback ended at the barrier: %s\n", what);
}

}  // namespace barrier_detail

// Runs `body`, or gives `fallback` if it throws.
template <class R, class F>
R guarded(R fallback, F&& body) noexcept {
  try {
    return body();
  } catch (...) {
    barrier_detail::report_current_exception();
    return fallback;
  }
}

template <class F>
void guarded(F&& body) noexcept {
  try {
    body();
  } catch (...) {
    barrier_detail::report_current_exception();
  }
}

}  // namespace shell
