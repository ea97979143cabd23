#pragma once
// When a page's print() opens the print dialog: as the answer to a click or
// key of the operator's, once for each, and never over an open one. A page
// that calls print() in a loop would otherwise bring the dialog back after
// every Cancel. Ctrl+P is the operator's own and needs no gesture.
#include <chrono>

namespace shell {

class PrintGate {
 public:
  using Clock = std::chrono::steady_clock;
  // From the operator's press to the page's print() that answers it: the
  // click reaches the page's script within a few hundred milliseconds, also
  // on a loaded machine.
  static constexpr Clock::duration gesture_span = std::chrono::seconds(2);

  // A page asks at `now`; the operator last pressed a button or key in a
  // window at `input` (the epoch for never). True: the dialog opens.
  bool page_asks(Clock::time_point now, Clock::time_point input);
  // Ctrl+P. True: the dialog opens.
  bool operator_asks();
  // The dialog closed at `now`: every press before it has had its answer.
  void closed(Clock::time_point now);

  bool open() const { return open_; }

 private:
  bool open_ = false;
  Clock::time_point answered_{};
};

}  // namespace shell
