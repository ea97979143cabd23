#include <gtest/gtest.h>

#include <string>

#include "shell/watchdog.hpp"

using namespace std::chrono_literals;
using shell::Watchdog;
using Verdict = Watchdog::Verdict;

namespace {

// One tick of a walk: what happened since the last tick, and the verdict.
struct Tick {
  std::chrono::seconds at;
  Verdict expected;
  bool answer_before = false;  // the probe out was answered before this tick
  bool dialog = false;
  bool print_before = false;
  bool ended_before = false;  // the renderer went away before this tick
};

void walk(const std::string& name, std::initializer_list<Tick> ticks) {
  const auto t0 = Watchdog::Clock::time_point{} + 1h;
  Watchdog watchdog;
  for (const auto& tick : ticks) {
    if (tick.answer_before) watchdog.answered(watchdog.probe());
    if (tick.print_before) watchdog.print_opened();
    if (tick.ended_before) watchdog.renderer_ended();
    EXPECT_EQ(watchdog.check(t0 + tick.at, tick.dialog), tick.expected)
        << name << " at " << tick.at.count() << " s";
  }
}

}  // namespace

TEST(Watchdog, EndsARendererSilentPastItsPatienceOnly) {
  walk("answering", {{0s, Verdict::probe},
                     {5s, Verdict::probe, true},
                     {10s, Verdict::probe, true},
                     {15s, Verdict::probe, true}});
  // Sent at 0 s: 15 s of silence is still patience, the next tick is not.
  walk("silent", {{0s, Verdict::probe},
                  {5s, Verdict::wait},
                  {10s, Verdict::wait},
                  {15s, Verdict::wait},
                  {20s, Verdict::end_renderer},
                  {25s, Verdict::probe}});
  walk("answers late", {{0s, Verdict::probe},
                        {5s, Verdict::wait},
                        {10s, Verdict::wait},
                        {15s, Verdict::probe, true},
                        {20s, Verdict::wait},
                        {25s, Verdict::wait}});
}

TEST(Watchdog, ADialogOrPrintExcusesSilenceUntilAnswered) {
  walk("script dialog", {{0s, Verdict::probe},
                         {5s, Verdict::wait, false, true},
                         {60s, Verdict::wait, false, true},
                         // The wait ends the excuse: patience counts afresh.
                         {70s, Verdict::wait},
                         {75s, Verdict::wait},
                         {80s, Verdict::end_renderer}});
  walk("print", {{0s, Verdict::probe},
                 {5s, Verdict::wait, false, false, true},
                 {60s, Verdict::wait},
                 {120s, Verdict::wait},
                 // The answer shows print closed: silence counts again.
                 {125s, Verdict::probe, true},
                 {130s, Verdict::wait},
                 {135s, Verdict::wait},
                 {140s, Verdict::wait},
                 {145s, Verdict::end_renderer}});
}

TEST(Watchdog, AStaleAnswerOrAnEndedRendererOwesNothing) {
  const auto t0 = Watchdog::Clock::time_point{} + 1h;
  Watchdog watchdog;
  EXPECT_EQ(watchdog.check(t0, false), Verdict::probe);
  const auto first = watchdog.probe();
  watchdog.renderer_ended();
  EXPECT_EQ(watchdog.check(t0 + 5s, false), Verdict::probe);
  // The dead renderer's answer does not stand for the new one's.
  watchdog.answered(first);
  EXPECT_EQ(watchdog.check(t0 + 10s, false), Verdict::wait);
  EXPECT_EQ(watchdog.check(t0 + 25s, false), Verdict::end_renderer);
  // A print of the ended renderer excuses nothing of the next.
  watchdog.print_opened();
  watchdog.renderer_ended();
  EXPECT_EQ(watchdog.check(t0 + 30s, false), Verdict::probe);
  EXPECT_EQ(watchdog.check(t0 + 50s, false), Verdict::end_renderer);
}
