// The program's own navigation of a window is not replaced by its page's.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "local_address.hpp"
#include "shell/program_navigation.hpp"

namespace {

using namespace std::chrono_literals;
using shell::ProgramNavigation;
using Verdict = ProgramNavigation::Verdict;
using Clock = std::chrono::steady_clock;

const Clock::time_point t0 = Clock::time_point{} + 1h;
const std::string chooser = local_address::local("/index.html?escolher=1");
constexpr char screen[] = "http://127.0.0.1:8081/tela?canal=2";

struct Step {
  std::chrono::milliseconds at;
  std::string address;
  bool redirect;
  Verdict expected;
};

// Feeds the steps to one gate whose state carries over from step to step and from one walk to the
// next, so their order matters. Times are offsets from t0.
void walk(ProgramNavigation& gate, std::initializer_list<Step> steps) {
  for (const auto& [at, address, redirect, expected] : steps)
    EXPECT_EQ(gate.decide(address, redirect, t0 + at), expected) << address << " at " << at.count();
}

TEST(ProgramNavigation, LetsEverythingGoWhileNothingIsPending) {
  ProgramNavigation gate;
  walk(gate, {{0ms, "http://127.0.0.1:8081/204?1", false, Verdict::go},
              {50ms, "http://127.0.0.1:8081/lento", true, Verdict::go}});
  EXPECT_FALSE(gate.pending(t0));
}

// What begin() starts stays pending until its own address commits. The address tells the program's
// navigation from the page's: it still matches with the scheme rewritten and a fragment added.
// Letting it go at 70 ms does not end the wait, so the page is still refused at 110 ms.
TEST(ProgramNavigation, RefusesThePagesNavigationsUntilTheProgramsCommits) {
  ProgramNavigation gate;
  gate.begin(chooser, t0);
  walk(gate, {
                 // Self-navigation to a 204 every 50 ms.
                 {10ms, "http://127.0.0.1:8081/204?1", false, Verdict::refuse},
                 {60ms, "http://127.0.0.1:8081/204?2", false, Verdict::refuse},
                 // The program's, as the engine writes it.
                 {70ms,
                  local_address::upper(std::string(shell::local_scheme)) +
                      "://app.localhost/index.html?escolher=1#lista",
                  false, Verdict::go},
                 // A slow address, a reload of the page, a step in its history.
                 {110ms, "http://127.0.0.1:8081/lento?3", false, Verdict::refuse},
                 {150ms, screen, false, Verdict::refuse},
                 {200ms, "http://127.0.0.1:8081/anterior", false, Verdict::refuse},
             });
  // Another document committing (the page's, queued before) ends nothing.
  gate.committed("http://127.0.0.1:8081/204?0");
  EXPECT_TRUE(gate.pending(t0 + 300ms));
  gate.committed(chooser);
  EXPECT_FALSE(gate.pending(t0 + 300ms));
  // The same kind of address that was refused at 10 ms goes now, because the commit of the chooser
  // ended the wait.
  walk(gate, {{310ms, "http://127.0.0.1:8081/204?4", false, Verdict::go}});
}

// The refused steps each differ from the pending address in one part: the query's value, a missing
// query, the scheme, the port. A fragment makes no difference, so the commit with one added still
// ends the wait.
TEST(ProgramNavigation, AReloadIsTheProgramsAtThePagesOwnAddress) {
  ProgramNavigation gate;
  gate.begin(screen, t0);
  walk(gate, {{0ms, "http://127.0.0.1:8081/tela?canal=3", false, Verdict::refuse},
              {10ms, "http://127.0.0.1:8081/tela", false, Verdict::refuse},
              {20ms, "https://127.0.0.1:8081/tela?canal=2", false, Verdict::refuse},
              {30ms, "http://127.0.0.1:8082/tela?canal=2", false, Verdict::refuse},
              // The recovery loading the ended page afresh.
              {40ms, "http://127.0.0.1:8081/tela?canal=2", false, Verdict::go}});
  gate.committed("http://127.0.0.1:8081/tela?canal=2#topo");
  EXPECT_FALSE(gate.pending(t0 + 50ms));
}

// The verdict on a redirect depends on what went before. At 0 ms the program's address has not
// gone out, so the redirect is refused; after it goes at 10 ms, the redirect at 20 ms is followed
// and its target becomes the address awaited. A plain navigation at 30 ms is still the page's.
TEST(ProgramNavigation, FollowsTheServersRedirectsOfItsOwnNavigationOnly) {
  ProgramNavigation gate;
  gate.begin("http://127.0.0.1:8081", t0);
  walk(gate, {
                 // A page's redirect before the program's navigation went out.
                 {0ms, "http://127.0.0.1:8081/entrar", true, Verdict::refuse},
                 {10ms, "http://127.0.0.1:8081/", false, Verdict::go},
                 {20ms, "http://127.0.0.1:8081/entrar", true, Verdict::go},
                 {30ms, "http://127.0.0.1:8081/outra", false, Verdict::refuse},
             });
  gate.committed("http://127.0.0.1:8081/");
  EXPECT_TRUE(gate.pending(t0 + 40ms)) << "the redirect's address commits, not the first";
  gate.committed("http://127.0.0.1:8081/entrar");
  EXPECT_FALSE(gate.pending(t0 + 40ms));
}

// Besides a commit, two things end the wait: failed() at once, and 20000 ms counted from begin().
// The limit itself is already outside, so 19999 ms is refused and 20000 ms goes. The gate can be
// begun again after either.
TEST(ProgramNavigation, GivesTheWindowBackWhenTheProgramsFailsOrNeverEnds) {
  ProgramNavigation gate;
  gate.begin(chooser, t0);
  gate.failed();
  walk(gate, {{0ms, "http://127.0.0.1:8081/204", false, Verdict::go}});

  gate.begin(chooser, t0);
  walk(gate, {{19999ms, "http://127.0.0.1:8081/204", false, Verdict::refuse},
              {20000ms, "http://127.0.0.1:8081/204", false, Verdict::go}});
  EXPECT_FALSE(gate.pending(t0 + 20000ms));
}

// A deadline exists only once a navigation of the page has been refused. It counts from the first
// refusal, 100 + 1500 = 1600 ms, and the second refusal at 150 ms does not push it back. Reaching
// it clears the deadline but not the pending navigation.
TEST(ProgramNavigation, EndsAPageThatFoughtIfTheProgramsHasNotCommittedOneAndAHalfSecondsLater) {
  ProgramNavigation gate;
  gate.begin(screen, t0);
  EXPECT_FALSE(gate.end_page_at()) << "the page has not fought";
  // Asking this late must not drop the pending navigation either: the step at 100 ms below is
  // still refused.
  EXPECT_FALSE(gate.end_page(t0 + 1h));
  walk(gate, {{100ms, "http://127.0.0.1:8081/204?1", false, Verdict::refuse},
              {150ms, "http://127.0.0.1:8081/204?2", false, Verdict::refuse}});
  EXPECT_EQ(gate.end_page_at(), t0 + 1600ms) << "from its first try";
  EXPECT_FALSE(gate.end_page(t0 + 1599ms));
  EXPECT_TRUE(gate.end_page(t0 + 1600ms));
  EXPECT_FALSE(gate.end_page(t0 + 1700ms)) << "once";
  EXPECT_FALSE(gate.end_page_at());
  // Still refused while the reload the end brings is on its way.
  walk(gate, {{1800ms, "http://127.0.0.1:8081/204?3", false, Verdict::refuse}});

  // A page whose window's navigation committed in time is left alone.
  gate.begin(chooser, t0 + 1h);
  walk(gate, {{1h + 10ms, "http://127.0.0.1:8081/204", false, Verdict::refuse}});
  gate.committed(chooser);
  // The refusal 10 ms after begin() had set a deadline 1510 ms after it; the commit clears it, so
  // asking an hour later ends nothing.
  EXPECT_FALSE(gate.end_page_at());
  EXPECT_FALSE(gate.end_page(t0 + 2h));

  // So is one whose program's navigation failed or ran out of patience.
  gate.begin(chooser, t0 + 3h);
  walk(gate, {{3h + 10ms, "http://127.0.0.1:8081/204", false, Verdict::refuse}});
  gate.failed();
  EXPECT_FALSE(gate.end_page(t0 + 4h));
  gate.begin(chooser, t0 + 5h);
  // This refusal would put the deadline at 19000 + 1500 = 20500 ms, but the wait runs out at 20000
  // ms, before it is reached.
  walk(gate, {{5h + 19000ms, "http://127.0.0.1:8081/204", false, Verdict::refuse}});
  EXPECT_FALSE(gate.end_page(t0 + 5h + 20500ms));
}

// A missing path equals a single slash, port 80 equals no port under http, the case of scheme and
// host is ignored and the fragment is dropped. A trailing slash on a longer path does count. Two
// empty addresses are not the same document, so an empty address does not match even itself.
TEST(SameDocumentAddress, ComparesOriginPathAndQuery) {
  struct Row {
    const char* a;
    const char* b;
    bool same;
  };
  for (const auto& [a, b, same] : {
           Row{"http://127.0.0.1:8081", "http://127.0.0.1:8081/", true},
           Row{"HTTP://Servidor:80/a?x=1", "http://servidor/a?x=1#f", true},
           Row{"http://servidor/a?x=1", "http://servidor/a?x=2", false},
           Row{"http://servidor/a", "http://servidor/a/", false},
           Row{"http://servidor/a", "http://servidor:8080/a", false},
           Row{"http://servidor/a", "https://servidor/a", false},
           Row{"orvane://app.localhost/index.html", "orvane://app.localhost/index.html", true},
           Row{"", "", false},
       })
    EXPECT_EQ(shell::same_document_address(a, b), same) << a << " " << b;
}

}  // namespace
