#include "shell/watchdog.hpp"

namespace shell {

Watchdog::Verdict Watchdog::check(Clock::time_point now, bool dialog_waits) {
  if (!probe_out_) {
    ++probe_;
    probe_out_ = true;
    sent_ = now;
    return Verdict::probe;
  }
  if (print_open_ || dialog_waits) {
    // A dialog holds the page's script until the operator answers: the time
    // it waits does not count once it is answered.
    sent_ = now;
    return Verdict::wait;
  }
  if (now - sent_ <= patience) return Verdict::wait;
  renderer_ended();
  return Verdict::end_renderer;
}

void Watchdog::answered(unsigned probe) {
  if (!probe_out_ || probe != probe_) return;
  probe_out_ = false;
  print_open_ = false;
}

void Watchdog::renderer_ended() {
  probe_out_ = false;
  print_open_ = false;
}

}  // namespace shell
