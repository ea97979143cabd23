#pragma once
// The program's own event loop for the backend the tests are built for
// (glib_test_loop.cpp, win32_test_loop.cpp), and one turn of it.
#include "shell/event_loop.hpp"

namespace orvane::harness {

shell::EventLoop& test_loop();

// Waits for the loop's next event and runs what it calls.
void turn_test_loop_once();

}  // namespace orvane::harness
