#include <gtest/gtest.h>

#include <cstdint>

#include "shell/storage_guard.hpp"

using namespace std::chrono_literals;
using shell::StorageGuard;

namespace {

constexpr std::uint64_t mib = 1024 * 1024;
// A disk of 1000 MiB: pages may keep 100 MiB, and 100 MiB stay free.
constexpr std::uint64_t disk = 1000 * mib;
const auto t0 = StorageGuard::Clock::time_point{} + 1h;

struct Step {
  std::chrono::milliseconds at;
  std::uint64_t stored, free;
  bool clear, tell_full;
  bool cleared_before = false;  // the removal asked for before has ended
};

void walk(const char* name, std::initializer_list<Step> steps) {
  StorageGuard guard;
  for (const auto& step : steps) {
    if (step.cleared_before) guard.cleared();
    const auto decision = guard.judge({step.stored, step.free, disk}, t0 + step.at);
    EXPECT_EQ(decision.clear, step.clear) << name << " at " << step.at.count() << " ms";
    EXPECT_EQ(decision.tell_full, step.tell_full) << name << " at " << step.at.count() << " ms";
  }
}

}  // namespace

TEST(StorageGuard, ClearsPagesStoragePastTheLimitOnceAtATime) {
  walk("filling", {
                      {0ms, 10 * mib, 800 * mib, false, false},
                      {2000ms, 100 * mib, 700 * mib, false, false},  // at the limit
                      {4000ms, 100 * mib + 1, 700 * mib, true, false},
                      // Still above while the removal runs: not asked twice.
                      {6000ms, 150 * mib, 650 * mib, false, false},
                      {8000ms, 120 * mib, 680 * mib, true, false, true},
                      {10000ms, 5 * mib, 800 * mib, false, false, true},
                  });
  // A disk that could not be read decides nothing.
  StorageGuard guard;
  const auto decision = guard.judge({500 * mib, 0, 0}, t0);
  EXPECT_FALSE(decision.clear);
  EXPECT_FALSE(decision.tell_full);
}

TEST(StorageGuard, TellsOfAFullDiskAtOnceThenEveryThirtySeconds) {
  walk("full by others", {
                             {0ms, 1 * mib, 100 * mib, false, false},
                             {2000ms, 1 * mib, 100 * mib - 1, false, true},
                             {4000ms, 1 * mib, 50 * mib, false, false},
                             {32000ms, 1 * mib, 50 * mib, false, false},
                             {32001ms, 1 * mib, 50 * mib, false, true},
                             {34000ms, 1 * mib, 400 * mib, false, false},
                             {70000ms, 1 * mib, 10 * mib, false, true},
                         });
  walk("full by pages", {
                            {0ms, 300 * mib, 20 * mib, true, true},
                            {2000ms, 300 * mib, 10 * mib, false, false},
                            {4000ms, 2 * mib, 318 * mib, false, false, true},
                        });
}
