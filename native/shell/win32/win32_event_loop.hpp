#pragma once
// The event loop of the shell's interface on the thread's Win32 message
// queue: timers and posted tasks as messages to a window of its own, and
// sockets through WSAAsyncSelect, so that whatever runs the thread's
// message loop (the application, or a test) runs them too.
#include <memory>

#include "shell/event_loop.hpp"

namespace shell::win32 {

class Win32EventLoop final : public EventLoop {
 public:
  Win32EventLoop();
  Win32EventLoop(const Win32EventLoop&) = delete;
  Win32EventLoop& operator=(const Win32EventLoop&) = delete;
  ~Win32EventLoop() override;

  // Sockets only: Winsock has no readiness of other handles to give.
  LoopHandlePtr watch(Descriptor socket, Interest interest,
                      std::function<void(Readiness)> ready) override;
  LoopHandlePtr after(std::chrono::milliseconds delay, std::function<void()> due) override;

  struct Core;

 private:
  std::shared_ptr<Core> core_;
};

}  // namespace shell::win32
