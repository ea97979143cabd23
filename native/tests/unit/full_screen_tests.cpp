/*
 * Checks who holds full screen, the operator or the page, and what the window must do after each
 * event. Every case feeds a list of events to a fresh FullScreen through apply(), and compares
 * both the change it returns and the state it is left in. The order of steps matters, since each
 * one builds on the state the earlier ones left.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/full_screen.hpp"

namespace {

using shell::FullScreen;
using Change = shell::FullScreenChange;

enum class Event { toggle, escape, page_entered, page_left, document_gone };

Change apply(FullScreen& rule, Event event) {
  switch (event) {
    case Event::toggle:
      return rule.toggle();
    case Event::escape:
      return rule.escape();
    case Event::page_entered:
      return rule.page_entered();
    case Event::page_left:
      return rule.page_left();
    case Event::document_gone:
      return rule.document_gone();
  }
  // Every enumerator returns above; this gives the function a value on the path past the switch.
  return Change::none;
}

// The change is what the window is told to do, full what the rule holds afterwards. They are
// checked apart because a change can be reported while full stays the same.
struct Step {
  Event event;
  Change change;
  bool full;
};

struct Case {
  std::string name;
  std::vector<Step> steps;
};

}  // namespace

TEST(FullScreen, TheWindowAlwaysComesBackToTheOperator) {
  using E = Event;
  using C = Change;
  // Toggle and Escape end full screen whoever holds it, but Escape never starts it. When the page
  // leaves inside the operator's full screen, the answer is enter although full was already true,
  // so the window is put back. When its document goes instead, the answer is none. A page_left
  // after Escape still answers leave, and the next toggle enters as usual.
  const Case cases[] = {
      {"F11 enters and leaves", {{E::toggle, C::enter, true}, {E::toggle, C::leave, false}}},
      {"Escape leaves the operator's full screen",
       {{E::toggle, C::enter, true}, {E::escape, C::leave, false}, {E::escape, C::none, false}}},
      {"Escape out of full screen is the page's", {{E::escape, C::none, false}}},
      {"the operator's full screen outlives the document",
       {{E::toggle, C::enter, true},
        {E::document_gone, C::none, true},
        {E::toggle, C::leave, false}}},
      {"a page's full screen ends with its document",
       {{E::page_entered, C::enter, true},
        {E::document_gone, C::leave, false},
        {E::document_gone, C::none, false}}},
      {"a page that leaves by itself",
       {{E::page_entered, C::enter, true}, {E::page_left, C::leave, false}}},
      {"F11 ends a page's full screen",
       {{E::page_entered, C::enter, true}, {E::toggle, C::leave, false}}},
      {"Escape ends a page's full screen; the engine's leave after it changes nothing more",
       {{E::page_entered, C::enter, true},
        {E::escape, C::leave, false},
        {E::page_left, C::leave, false},
        {E::toggle, C::enter, true}}},
      {"a page's element inside the operator's full screen leaves the operator's",
       {{E::toggle, C::enter, true},
        {E::page_entered, C::none, true},
        {E::page_left, C::enter, true},
        {E::toggle, C::leave, false}}},
      {"the page's document goes inside the operator's full screen",
       {{E::toggle, C::enter, true},
        {E::page_entered, C::none, true},
        {E::document_gone, C::none, true},
        {E::escape, C::leave, false}}},
      {"the operator leaves while a page holds it too",
       {{E::toggle, C::enter, true},
        {E::page_entered, C::none, true},
        {E::toggle, C::leave, false},
        {E::document_gone, C::none, false}}},
      {"a page that enters again after leaving",
       {{E::page_entered, C::enter, true},
        {E::page_left, C::leave, false},
        {E::page_entered, C::enter, true},
        {E::document_gone, C::leave, false}}},
  };
  for (const auto& c : cases) {
    // A new rule for each case, starting out of full screen with nobody holding it.
    FullScreen rule;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const auto& step = c.steps[i];
      EXPECT_EQ(apply(rule, step.event), step.change) << c.name << ", step " << i;
      EXPECT_EQ(rule.full(), step.full) << c.name << ", step " << i;
    }
  }
}

// Follows the page's hold apart from the window's state: the operator's toggle alone does not
// count as a hold, and when the document goes the hold ends while the window stays full.
TEST(FullScreen, OnlyAPageHoldingItIsTheReasonToAskThePageToLeave) {
  FullScreen rule;
  rule.toggle();
  EXPECT_FALSE(rule.held_by_page());
  rule.page_entered();
  EXPECT_TRUE(rule.held_by_page());
  rule.document_gone();
  EXPECT_FALSE(rule.held_by_page());
  EXPECT_TRUE(rule.full());
}
