/*
 * Checks that a log message is dropped only when its domain, its whole text and the lack of a seat
 * all match.
 */
#include <gtest/gtest.h>

#include "shell/log_filter.hpp"

TEST(LogFilter, DropsOnlyTheMissingSeatsKeyboardWhileNoSeatExists) {
  constexpr const char* seatless = "gdk_seat_get_keyboard: assertion 'GDK_IS_SEAT (seat)' failed";
  struct Case {
    const char* domain;
    const char* message;
    bool has_seat;
    bool dropped;
  };
  // The first row meets all three conditions and the next two each break one. The fifth only adds
  // a word at the end, so a match on the beginning of the text would fail it.
  const Case cases[] = {
      {"Gdk", seatless, false, true},
      {"Gdk", seatless, true, false},
      {"Gtk", seatless, false, false},
      {"Gdk", "gdk_seat_get_pointer: assertion 'GDK_IS_SEAT (seat)' failed", false, false},
      {"Gdk", "gdk_seat_get_keyboard: assertion 'GDK_IS_SEAT (seat)' failed again", false, false},
      {"Gdk", "", false, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(shell::is_seatless_noise(c.domain, c.message, c.has_seat), c.dropped)
        << c.domain << ": " << c.message << (c.has_seat ? " (seat)" : " (no seat)");
}
