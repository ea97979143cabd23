#pragma once
// Turns the thread's message loop, as the application does, for the tests.
#include <windows.h>

#include <chrono>

namespace win32_tests {

// Until `done` holds or a bound well past any wait under test has passed.
template <class Done>
bool turn_until(Done done, std::chrono::milliseconds bound = std::chrono::seconds(10)) {
  const auto deadline = std::chrono::steady_clock::now() + bound;
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    MSG message;
    if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    } else {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
  }
  return done();
}

inline void turn_for(std::chrono::milliseconds time) {
  turn_until([] { return false; }, time);
}

}  // namespace win32_tests
