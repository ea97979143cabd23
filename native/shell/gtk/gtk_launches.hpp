#pragma once
// Later starts of the program by the same user, on the same data directory
// and display, show their windows from the first start's process: one
// engine, and so one copy of the pages' storage. Two engines would each keep
// a copy of it and write their own over the other's.
#include <optional>

namespace shell::detail {
struct AppState;
}

namespace shell::gtk {

enum class Start {
  first,  // listens for later starts
  later,  // connected to the first
  alone,  // neither: the channel's name is held by another user's process
};

Start claim_start(detail::AppState& state);

// Asks the first start for a launch of this one's, and waits until its
// windows have closed; gives the exit status. None when the first start
// ended before it opened the launch: the caller claims again.
std::optional<int> run_as_later_start(detail::AppState& state);

// Closes every window of `launch`.
void close_windows_of(detail::AppState& state, int launch);

// In the first start: `launch` has no window left.
void end_launch(detail::AppState& state, int launch);

// In the first start, once its event loop has ended.
void stop_listening(detail::AppState& state);

}  // namespace shell::gtk
