/*
 * Picks out one exact Gdk assertion message, and only while the display has no seat.
 */
#include "shell/log_filter.hpp"

namespace shell {

bool is_seatless_noise(std::string_view domain, std::string_view message, bool display_has_seat) {
  return !display_has_seat && domain == "Gdk" &&
         message == "gdk_seat_get_keyboard: assertion 'GDK_IS_SEAT (seat)' failed";
}

}  // namespace shell
