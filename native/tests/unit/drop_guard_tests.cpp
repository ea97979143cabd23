/*
 * Checks the rule that stops a page load caused by dropping a dragged address on the window.
 * dragged() stores the addresses and the time, and refuses() compares a later load with them. Time
 * is passed in, so the tests never wait.
 */
#include <gtest/gtest.h>

#include "shell/drop_guard.hpp"

namespace {

using namespace std::chrono_literals;
using shell::DropGuard;

const DropGuard::Clock::time_point start{};

}  // namespace

TEST(DropGuard, RefusesOnlyAnUnpromptedLoadOfADraggedAddressInTheDropsWindow) {
  DropGuard guard;
  // A list of addresses in lines, where a line starting with # is a comment. The final line break
  // must not leave an empty address that matches "".
  guard.dragged("http://outro/tela\r\n# um comentário\r\nhttp://b/\r\n", start);
  struct Case {
    const char* address;
    bool unprompted;
    std::chrono::milliseconds at;
    bool refused;
  };
  // The window includes its end: 2000ms is refused, 2001ms is not.
  const Case cases[] = {
      {"http://outro/tela", true, 0ms, true},
      {"http://b/", true, 1999ms, true},
      {"http://outro/tela", true, 2000ms, true},
      {"http://outro/tela", true, 2001ms, false},
      // A link or a form the operator used, the history, a reload.
      {"http://outro/tela", false, 10ms, false},
      {"http://outro/tel", true, 10ms, false},
      {"# um comentário", true, 10ms, false},
      {"", true, 10ms, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(guard.refuses(c.address, c.unprompted, start + c.at), c.refused)
        << c.address << " at " << c.at.count() << " ms";
}

TEST(DropGuard, ANewDragForgetsTheAddressesOfTheLastAndNothingIsRefusedBeforeAny) {
  DropGuard guard;
  EXPECT_FALSE(guard.refuses("", true, start));
  guard.dragged("http://a/\n", start);
  guard.dragged("http://b/", start + 100ms);
  // The second drag replaces the list, although the first is only 150 ms old.
  EXPECT_FALSE(guard.refuses("http://a/", true, start + 150ms));
  EXPECT_TRUE(guard.refuses("http://b/", true, start + 150ms));
  // A clock that went back is no drop of now.
  EXPECT_FALSE(guard.refuses("http://b/", true, start + 50ms));
}
