#pragma once
// Waiting on the UI thread's event loop: a descriptor that becomes ready, a
// timer that runs out. Program code that must wait (a server check) does it
// here instead of holding the thread, so the windows keep drawing.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

namespace shell {

// Stands for one watch or timer and cancels it when it goes away, also from
// inside its own callback.
class LoopHandle {
 public:
  virtual ~LoopHandle() = default;
};
using LoopHandlePtr = std::unique_ptr<LoopHandle>;

// A socket or file descriptor as the system knows it (a SOCKET on Windows).
using Descriptor = std::intptr_t;

struct Readiness {
  bool readable = false;
  bool writable = false;
  bool failed = false;  // an error or hang-up on the descriptor
};

enum class Interest { read, write, read_and_write };

// Every callback runs on the UI thread, from the loop, never from inside the
// call that set it up.
class EventLoop {
 public:
  virtual ~EventLoop() = default;
  // Calls `ready` each time the descriptor is ready for what `interest` names.
  virtual LoopHandlePtr watch(Descriptor descriptor, Interest interest,
                              std::function<void(Readiness)> ready) = 0;
  // Calls `due` once, after `delay` (zero: at the loop's next turn).
  virtual LoopHandlePtr after(std::chrono::milliseconds delay, std::function<void()> due) = 0;
};

}  // namespace shell
