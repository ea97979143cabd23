#pragma once
// The program's own navigation of a window (the chooser, a reload) is not
// replaced by one its page starts: from the program's request to its
// commit, every other navigation of the window is refused. A page that
// tries is ended if the program's navigation has still not committed a
// moment later, as its attempts alone may have stopped it. Fed the
// engine's decisions and the time as values.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace shell {

// A navigation of the program's that has neither committed nor failed by
// then is given up: the page gets its window back rather than freezing.
inline constexpr std::chrono::milliseconds program_navigation_patience{20000};
// How long after its first refused navigation a page is left before it is
// ended, while the program's navigation has not committed.
inline constexpr std::chrono::milliseconds page_fight_grace{1500};

class ProgramNavigation {
 public:
  using Clock = std::chrono::steady_clock;
  enum class Verdict {
    go,        // the program's own, or nothing is pending
    refuse,    // the page's, while the program's is pending
    end_page,  // the same, and the page is to be ended
  };

  // The program loads `address` in the window (the page's own address for a
  // reload).
  void begin(std::string address, Clock::time_point now);
  // A navigation of the window to `address`; `redirect` when a server sent
  // the one before it there.
  Verdict decide(std::string_view address, bool redirect, Clock::time_point now);
  // A document committed at `address`.
  void committed(std::string_view address);
  // The program's navigation failed: the window shows what the failure
  // brings (the recovery page), and the page's own navigations go again.
  void failed();
  bool pending(Clock::time_point now) const;
  // When to ask `end_page` next: `page_fight_grace` after the page's first
  // refused navigation; none while it has not fought, or once it was ended.
  std::optional<Clock::time_point> end_page_at() const;
  // Whether the page is to be ended now; once per navigation of the program's.
  bool end_page(Clock::time_point now);

 private:
  std::optional<std::string> address_;  // where the program's navigation is, redirects followed
  Clock::time_point since_{};
  bool started_ = false;                        // its first decision has gone through
  std::optional<Clock::time_point> fought_at_;  // the page's first refused navigation
  bool page_ended_ = false;
};

// Whether two addresses name the same document: the same origin, path
// ("" and "/" alike) and query; fragments aside.
bool same_document_address(std::string_view a, std::string_view b);

}  // namespace shell
