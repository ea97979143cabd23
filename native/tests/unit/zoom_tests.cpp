/*
 * Checks zoom_in and zoom_out against a table of levels on, between and beyond the steps of the
 * scale, then that zoom_out undoes zoom_in.
 */
#include <gtest/gtest.h>

#include "shell/zoom.hpp"

TEST(Zoom, StepsThroughTheBrowserScaleAndStopsAtItsEnds) {
  struct Case {
    double from, in, out;
  };
  const Case cases[] = {
      {1.0, 1.1, 0.9},
      {1.1, 1.25, 1.0},
      {0.9, 1.0, 0.8},
      {2.0, 2.5, 1.75},
      {5.0, 5.0, 4.0},
      {0.25, 1.0 / 3, 0.25},
      {1.05, 1.1, 1.0},  // between steps: the next
                         // one either way
      {1.1000001, 1.25, 1.0},
      {7.0, 5.0, 5.0},
      {0.1, 0.25, 0.25},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(shell::zoom_in(c.from), c.in) << c.from;
    EXPECT_DOUBLE_EQ(shell::zoom_out(c.from), c.out) << c.from;
  }
  EXPECT_DOUBLE_EQ(shell::zoom_reset, 1.0);
}

TEST(Zoom, InAndOutAreInverseOnTheScale) {
  // Stops short of 5.0: zoom_in(5.0) stays at 5.0, so the loop would never end.
  for (double level = 0.25; level < 5.0; level = shell::zoom_in(level))
    EXPECT_DOUBLE_EQ(shell::zoom_out(shell::zoom_in(level)), level) << level;
}
