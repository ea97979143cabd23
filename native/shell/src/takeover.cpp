/*
 * Tracks whether a dialog still counts as open, and a numbered probe that must be answered before
 * its deadline.
 */
#include "shell/takeover.hpp"

namespace shell {

bool ScriptDialogHold::holds(Clock::time_point now) const {
  return up_ || (closed_at_ && now - *closed_at_ < dialog_loop_gap);
}

Takeover::Start Takeover::asked(Clock::time_point now, bool held) {
  if (held) {
    ended();
    return {Step::end_page};
  }
  deadline_ = now + takeover_answer_limit;
  return {Step::probe, ++probe_, *deadline_};
}

bool Takeover::answered(unsigned probe) {
  // Only the latest probe counts, and only once: after probe 2 goes out, an answer to 1 changes
  // nothing.
  if (!deadline_ || probe != probe_) return false;
  deadline_.reset();
  return true;
}

bool Takeover::due(Clock::time_point now) const { return deadline_ && now >= *deadline_; }

void Takeover::ended() {
  deadline_.reset();
  ++probe_;
}

}  // namespace shell
