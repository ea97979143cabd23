#pragma once
// The operator's navigation reaches a window whatever its page does. A page
// that a script dialog holds, or that asks in a loop, or that does not
// answer a script of ours in time, has its renderer ended first. Fed events
// and the time as values; the backend probes, keeps the timer and ends the
// renderer.
#include <chrono>
#include <optional>

namespace shell {

// A page that opens its next dialog within this of the last one's closing is
// taken to be asking in a loop.
inline constexpr std::chrono::milliseconds dialog_loop_gap{2000};
// A page that answers a script of ours this late is not going to take the
// operator's navigation any sooner.
inline constexpr std::chrono::milliseconds takeover_answer_limit{1500};

// Whether a page's script dialogs hold it: one is up, or the last closed
// less than `dialog_loop_gap` ago.
class ScriptDialogHold {
 public:
  using Clock = std::chrono::steady_clock;
  void shown() { up_ = true; }
  void closed(Clock::time_point at) {
    up_ = false;
    closed_at_ = at;
  }
  bool up() const { return up_; }
  bool holds(Clock::time_point now) const;

 private:
  bool up_ = false;
  std::optional<Clock::time_point> closed_at_;
};

class Takeover {
 public:
  using Clock = std::chrono::steady_clock;
  enum class Step {
    end_page,  // at once
    probe,     // send probe `probe`; ask `due` again at `deadline`
  };
  struct Start {
    Step step;
    unsigned probe = 0;
    Clock::time_point deadline{};
  };

  // The operator asked for the window; `held` by a script dialog.
  Start asked(Clock::time_point now, bool held);
  // A page answered probe `probe`; whether it was the one in flight, whose
  // deadline is then off.
  bool answered(unsigned probe);
  // Whether the page is to be ended now: its probe went unanswered past the
  // deadline.
  bool due(Clock::time_point now) const;
  // The page was ended; an answer still on its way is stale.
  void ended();

 private:
  unsigned probe_ = 0;  // the last sent
  std::optional<Clock::time_point> deadline_;
};

}  // namespace shell
