#pragma once
// No screen waits without a bound: a main-frame load that gets no answer in
// time ends (as an outage, when it is a server's), and one that takes a
// moment shows that it is loading. The engine itself waits for minutes.
#include <chrono>

namespace shell {

class LoadBound {
 public:
  using Clock = std::chrono::steady_clock;
  // A slow but working server answers its screen's document well within
  // this, even when busy; one silent this long is away for the operator.
  static constexpr Clock::duration answer_bound = std::chrono::seconds(20);
  // A load answered sooner shows no sign: it would only flicker.
  static constexpr Clock::duration sign_after = std::chrono::milliseconds(300);

  // A main-frame load started. The engine names its address only later.
  void started(Clock::time_point now);
  // The server answered, or the load ended some other way.
  void ended() { waiting_ = false; }

  // Whether the load has had no answer yet.
  bool waiting() const { return waiting_; }
  // Whether the window shows, at `now`, that it is loading.
  bool shows_sign(Clock::time_point now) const;
  // Whether the load has waited past its bound at `now`: it is then over.
  bool overdue(Clock::time_point now);

 private:
  bool waiting_ = false;
  Clock::time_point started_{};
};

}  // namespace shell
