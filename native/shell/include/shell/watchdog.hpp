#pragma once
// Whether a page's renderer hangs: the shell sends it a trivial script now
// and then, and a renderer that leaves one unanswered for too long is ended,
// so that the recovery reloads it. The engine itself notices a hang only
// when input goes unanswered, and nobody types into a screen that only shows.
#include <chrono>

namespace shell {

class Watchdog {
 public:
  using Clock = std::chrono::steady_clock;
  // How often the adapter calls `check`.
  static constexpr Clock::duration tick = std::chrono::seconds(5);
  // A page may be busy for a while; a renderer silent this long is hung.
  static constexpr Clock::duration patience = std::chrono::seconds(15);

  enum class Verdict {
    probe,         // send probe number `probe()`
    wait,          // the probe out may still be answered
    end_renderer,  // hung: end it
  };

  // At each tick; `dialog_waits` when a script dialog of the page waits for
  // the operator.
  Verdict check(Clock::time_point now, bool dialog_waits);
  // The number of the probe `check` asked to send.
  unsigned probe() const { return probe_; }
  // Any answer shows the renderer alive; one to an earlier probe is stale.
  void answered(unsigned probe);
  // print() holds the page's script until the operator answers: not a hang.
  void print_opened() { print_open_ = true; }
  // A new renderer owes nothing.
  void renderer_ended();

 private:
  unsigned probe_ = 0;
  bool probe_out_ = false;
  bool print_open_ = false;
  Clock::time_point sent_{};
};

}  // namespace shell
