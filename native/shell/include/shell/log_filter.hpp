#pragma once
// Which of the toolkit's warnings the program keeps from its error stream.
#include <string_view>

namespace shell {

// On a compositor that gives no seat (weston headless, a kiosk without an
// input device), the engine asks the missing seat for its keyboard whenever
// it reads the modifier keys, and the toolkit's check of the argument logs a
// critical warning each time. Nothing is wrong but the absence of a
// keyboard, so that one warning is dropped while no seat exists; every
// other warning still reaches the error stream.
bool is_seatless_noise(std::string_view domain, std::string_view message, bool display_has_seat);

}  // namespace shell
