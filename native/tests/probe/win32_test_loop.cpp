/*
 * Holds the single Win32 loop and dispatches one message per turn; GetMessageW blocks until one
 * comes, and WM_QUIT dispatches nothing.
 */
#include <windows.h>

#include "test_loop.hpp"
#include "win32_event_loop.hpp"

namespace orvane::harness {

shell::EventLoop& test_loop() {
  static shell::win32::Win32EventLoop instance;
  return instance;
}

void turn_test_loop_once() {
  MSG message;
  if (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace orvane::harness
