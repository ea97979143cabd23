#pragma once
// The event loop of the shell's interface on GLib's default main context,
// the one GTK and the engine run on.
#include "shell/event_loop.hpp"

namespace shell::gtk {

class GlibEventLoop final : public EventLoop {
 public:
  LoopHandlePtr watch(Descriptor descriptor, Interest interest,
                      std::function<void(Readiness)> ready) override;
  LoopHandlePtr after(std::chrono::milliseconds delay, std::function<void()> due) override;
};

}  // namespace shell::gtk
