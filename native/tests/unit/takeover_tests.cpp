// The operator's navigation reaches a window whatever its page does.
#include <gtest/gtest.h>

#include <chrono>

#include "shell/takeover.hpp"

namespace {

using namespace std::chrono_literals;
using shell::ScriptDialogHold;
using shell::Takeover;
using Clock = std::chrono::steady_clock;

const Clock::time_point t0 = Clock::time_point{} + 1h;

TEST(ScriptDialogHold, HoldsWhileADialogIsUpAndTwoSecondsAfterItCloses) {
  ScriptDialogHold hold;
  EXPECT_FALSE(hold.holds(t0)) << "before any dialog";
  hold.shown();
  EXPECT_TRUE(hold.holds(t0));
  EXPECT_TRUE(hold.holds(t0 + 1h)) << "a dialog up holds for as long as it is up";
  hold.closed(t0);
  EXPECT_FALSE(hold.up());
  struct Row {
    std::chrono::milliseconds after_close;
    bool holds;
  };
  for (const auto& [after, holds] : {Row{0ms, true}, Row{1000ms, true}, Row{1999ms, true},
                                     Row{2000ms, false}, Row{60000ms, false}})
    EXPECT_EQ(hold.holds(t0 + after), holds) << after.count() << " ms after closing";
  // The next dialog holds again, and its closing starts the gap again.
  hold.shown();
  hold.closed(t0 + 5s);
  EXPECT_TRUE(hold.holds(t0 + 6s));
  EXPECT_FALSE(hold.holds(t0 + 7s));
}

TEST(Takeover, EndsAHeldPageAtOnce) {
  Takeover takeover;
  EXPECT_EQ(takeover.asked(t0, true).step, Takeover::Step::end_page);
  EXPECT_FALSE(takeover.due(t0 + 1h)) << "nothing left to wait for";
}

TEST(Takeover, EndsAPageThatLeavesItsProbeUnansweredForOneAndAHalfSeconds) {
  Takeover takeover;
  const auto start = takeover.asked(t0, false);
  ASSERT_EQ(start.step, Takeover::Step::probe);
  EXPECT_EQ(start.deadline, t0 + 1500ms);
  struct Row {
    std::chrono::milliseconds at;
    bool due;
  };
  for (const auto& [at, due] :
       {Row{0ms, false}, Row{1499ms, false}, Row{1500ms, true}, Row{5000ms, true}})
    EXPECT_EQ(takeover.due(t0 + at), due) << at.count() << " ms";
}

TEST(Takeover, LeavesAPageThatAnswersItsLatestProbe) {
  Takeover takeover;
  const auto first = takeover.asked(t0, false);
  const auto second = takeover.asked(t0 + 1s, false);
  ASSERT_NE(first.probe, second.probe);
  EXPECT_FALSE(takeover.answered(first.probe)) << "a stale answer";
  EXPECT_TRUE(takeover.due(t0 + 2500ms)) << "the second probe's deadline stands";
  EXPECT_TRUE(takeover.answered(second.probe));
  EXPECT_FALSE(takeover.due(t0 + 1h));
  EXPECT_FALSE(takeover.answered(second.probe)) << "answered once";

  // An answer from a page already ended counts for nothing.
  const auto third = takeover.asked(t0 + 2s, false);
  takeover.ended();
  EXPECT_FALSE(takeover.answered(third.probe));
  EXPECT_FALSE(takeover.due(t0 + 1h));
}

}  // namespace
