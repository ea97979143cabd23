/*
 * Times one wait: started() arms it, shows_sign() only looks, and overdue() reports the end once,
 * then disarms it.
 */
#include "shell/load_bound.hpp"

namespace shell {

void LoadBound::started(Clock::time_point now) {
  waiting_ = true;
  started_ = now;
}

bool LoadBound::shows_sign(Clock::time_point now) const {
  return waiting_ && now - started_ >= sign_after;
}

bool LoadBound::overdue(Clock::time_point now) {
  if (!waiting_ || now - started_ < answer_bound) return false;
  waiting_ = false;
  return true;
}

}  // namespace shell
