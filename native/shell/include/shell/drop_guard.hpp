#pragma once
// A dropped address never takes the window away: the engine loads an
// address dropped on a page that leaves the drop alone, as a browser tab
// does, but the operator's window keeps its screen.
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

class DropGuard {
 public:
  using Clock = std::chrono::steady_clock;
  // How long after the addresses were read a load of one of them counts as
  // the drop's: the engine starts it at once on the drop.
  static constexpr std::chrono::milliseconds drop_window{2000};

  // Addresses (a text/uri-list) being dragged over the window at `now`.
  void dragged(std::string_view uri_list, Clock::time_point now);
  // Whether a main-frame load of `address` at `now` is to be refused;
  // `unprompted` when neither a link, a form, the history nor a reload
  // started it.
  bool refuses(std::string_view address, bool unprompted, Clock::time_point now) const;

 private:
  std::vector<std::string> addresses_;
  Clock::time_point read_at_{};
};

}  // namespace shell
