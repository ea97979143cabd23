/*
 * Runs scripted sequences against a PrintGate, which decides whether a print dialog may open. One
 * gate per case is fed page requests, the operator's key and the dialog's closing in order, with
 * times taken from the table instead of a clock, so a verdict can depend on the steps before it.
 * In these cases a page's request is judged by the age of the last press, by whether that press
 * has had its answer and by whether a dialog is open; the key is judged by the open dialog alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/print_gate.hpp"

namespace {

using shell::PrintGate;
using namespace std::chrono_literals;

PrintGate::Clock::time_point at(std::chrono::milliseconds ms) {
  return PrintGate::Clock::time_point{} + ms;
}

enum class Event { page, key, closed };

struct Step {
  Event event;
  std::chrono::milliseconds now;
  std::chrono::milliseconds input;  // the operator's last press; 0 for none
  // A closed step's value is not compared; that branch checks open() instead.
  bool opens;                       // for page and key
};

struct Case {
  std::string name;
  std::vector<Step> steps;
};

}  // namespace

TEST(PrintGate, OpensOncePerGestureOfTheOperatorsAndNeverOverItself) {
  using E = Event;
  const Case cases[] = {
      {"no press ever: a page's print() opens nothing", {{E::page, 10000ms, 0ms, false}}},
      {"a page's button within the press",
       {{E::page, 10300ms, 10000ms, true}, {E::closed, 15000ms, 10000ms, false}}},
      {"the same press answers once: a loop after Cancel opens nothing",
       {{E::page, 10300ms, 10000ms, true},
        {E::closed, 11000ms, 10000ms, false},
        {E::page, 11050ms, 10000ms, false},
        {E::page, 11100ms, 10000ms, false}}},
      {"print() as late as the gesture lasts", {{E::page, 11999ms, 10000ms, true}}},
      {"print() after the gesture", {{E::page, 12000ms, 10000ms, false}}},
      {"a second call while the dialog is open",
       {{E::page, 10100ms, 10000ms, true}, {E::page, 10200ms, 10000ms, false}}},
      {"a new press after the dialog closed answers anew",
       {{E::page, 10100ms, 10000ms, true},
        {E::closed, 13000ms, 10000ms, false},
        {E::page, 20100ms, 20000ms, true}}},
      {"a press made while the dialog was open has had its answer",
       {{E::page, 10100ms, 10000ms, true},
        {E::closed, 13000ms, 12500ms, false},
        {E::page, 13100ms, 12500ms, false}}},
      {"Ctrl+P needs no press, but not over an open dialog",
       {{E::key, 10000ms, 0ms, true},
        {E::key, 10500ms, 0ms, false},
        {E::page, 10600ms, 10000ms, false}}},
      {"the key that was Ctrl+P is no gesture for the page once its dialog closed",
       {{E::key, 10000ms, 9000ms, true},
        {E::closed, 10800ms, 10001ms, false},
        {E::page, 10900ms, 10001ms, false}}},
  };
  for (const auto& c : cases) {
    PrintGate gate;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const auto& step = c.steps[i];
      switch (step.event) {
        // The gesture lasts less than 2000 ms: after a press at 10000, a request at 11999 opens
        // and one at 12000 does not.
        case E::page:
          EXPECT_EQ(gate.page_asks(at(step.now), at(step.input)), step.opens)
              << c.name << ", step " << i;
          break;
        case E::key:
          EXPECT_EQ(gate.operator_asks(), step.opens) << c.name << ", step " << i;
          break;
        case E::closed:
          // Closing spends the presses made until then: with a press at 12500 and the closing at
          // 13000, a request at 13100 is refused although the press is only 600 ms old.
          gate.closed(at(step.now));
          EXPECT_FALSE(gate.open()) << c.name << ", step " << i;
          break;
      }
    }
  }
}
