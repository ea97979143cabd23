/*
 * Allows one print dialog at a time, and a page may open one only on fresh operator input.
 */
#include "shell/print_gate.hpp"

namespace shell {

bool PrintGate::page_asks(Clock::time_point now, Clock::time_point input) {
  // Input at or before answered_ is spent, so one gesture opens one dialog.
  if (open_ || input == Clock::time_point{} || input <= answered_ || now - input >= gesture_span)
    return false;
  open_ = true;
  answered_ = input;
  return true;
}

bool PrintGate::operator_asks() {
  if (open_) return false;
  open_ = true;
  return true;
}

void PrintGate::closed(Clock::time_point now) {
  open_ = false;
  // Input made while the dialog was up is spent too.
  if (now > answered_) answered_ = now;
}

}  // namespace shell
