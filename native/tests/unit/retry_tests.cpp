#include <gtest/gtest.h>

#include <vector>

#include "shell/retry.hpp"

using namespace std::chrono_literals;

TEST(Backoff, GrowsToThirtySecondsAndStartsAgainAfterAReset) {
  shell::Backoff backoff;
  std::vector<long> pauses;
  for (int i = 0; i < 8; ++i) pauses.push_back(backoff.next().count());
  EXPECT_EQ(pauses, (std::vector<long>{2, 4, 8, 16, 30, 30, 30, 30}));

  backoff.reset();
  EXPECT_EQ(backoff.next(), 2s);
  EXPECT_EQ(backoff.next(), 4s);
}

TEST(RestartBudget, AllowsThreeWithinTheWindowAndSlides) {
  const auto t0 = shell::RestartBudget::Clock::time_point{} + 1h;
  struct Step {
    std::chrono::seconds at;
    bool allowed;
  };
  const Step steps[] = {
      {0s, true},    {10s, true},  {20s, true}, {30s, false},  // a fourth inside the window
      {299s, false},                // the first still counts just before the window ends
      {300s, true},                 // the first has left the window
      {305s, false}, {310s, true},  // the refused ones took no place
      {311s, false},
  };
  shell::RestartBudget budget(3, 5min);
  for (const auto& step : steps)
    EXPECT_EQ(budget.take(t0 + step.at), step.allowed) << "at " << step.at.count() << " s";
}
