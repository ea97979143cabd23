/*
 * Feeds a LoadBound made-up time points instead of the real clock, so its limits of 300 ms and 20
 * s are checked to the millisecond without waiting.
 */
#include <gtest/gtest.h>

#include "shell/load_bound.hpp"

using namespace std::chrono_literals;
using shell::LoadBound;

namespace {

const auto t0 = LoadBound::Clock::time_point{} + 1h;

}  // namespace

TEST(LoadBound, AServerSilentPastTheBoundIsAnOutageOnce) {
  struct Step {
    std::chrono::milliseconds at;
    bool sign, overdue;
  };
  const Step steps[] = {
      {0ms, false, false},    {299ms, false, false}, {300ms, true, false},
      {19999ms, true, false}, {20000ms, true, true}, {25000ms, false, false},  // over: told once
  };
  // One bound goes through all the steps in order, because overdue changes it: the true answer at
  // 20000 ms ends the wait, so both questions give false at 25000 ms.
  LoadBound bound;
  bound.started(t0);
  for (const auto& step : steps) {
    EXPECT_EQ(bound.shows_sign(t0 + step.at), step.sign) << step.at.count() << " ms";
    EXPECT_EQ(bound.overdue(t0 + step.at), step.overdue) << step.at.count() << " ms";
  }
}

TEST(LoadBound, AnAnswerOrAnotherLoadEndsTheWait) {
  LoadBound bound;
  bound.started(t0);
  bound.ended();
  EXPECT_FALSE(bound.shows_sign(t0 + 1s));
  EXPECT_FALSE(bound.overdue(t0 + 60s));

  // Each load, a try of the address among them, waits afresh.
  bound.started(t0);
  // The later start replaces the earlier one: 30 s is only 15 s into this load, while 35 s is
  // exactly its 20 s.
  bound.started(t0 + 15s);
  EXPECT_FALSE(bound.overdue(t0 + 30s));
  EXPECT_TRUE(bound.overdue(t0 + 35s));
}
