/*
 * Offers descriptor watches and one-shot delays as handles whose destruction cancels them. A watch
 * keeps reporting until its handle goes, while a delay runs its action once through Timer. The
 * caller must therefore keep the handle for as long as it wants the callback.
 */
#include "gtk_event_loop.hpp"

#include <glib-unix.h>

#include "gtk_timer.hpp"
#include "shell/barrier.hpp"

namespace shell::gtk {

namespace {

GIOCondition condition_of(Interest interest) {
  // Added to every interest, so that a write-only watch also hears of a hang-up.
  constexpr auto errors = static_cast<int>(G_IO_ERR | G_IO_HUP | G_IO_NVAL);
  switch (interest) {
    case Interest::read:
      return static_cast<GIOCondition>(G_IO_IN | errors);
    case Interest::write:
      return static_cast<GIOCondition>(G_IO_OUT | errors);
    case Interest::read_and_write:
      break;
  }
  return static_cast<GIOCondition>(G_IO_IN | G_IO_OUT | errors);
}

class DescriptorWatch final : public LoopHandle {
 public:
  DescriptorWatch(Descriptor descriptor, Interest interest, std::function<void(Readiness)> ready)
      : ready_(std::make_shared<std::function<void(Readiness)>>(std::move(ready))) {
    // The source holds a bare pointer to this object, so the object must stay at its address;
    // hence no copies, and creation in place on the heap.
    source_ = g_unix_fd_add_full(G_PRIORITY_DEFAULT, static_cast<int>(descriptor),
                                 condition_of(interest), dispatch, this, nullptr);
  }
  DescriptorWatch(const DescriptorWatch&) = delete;
  DescriptorWatch& operator=(const DescriptorWatch&) = delete;
  ~DescriptorWatch() override { g_source_remove(source_); }

 private:
  static gboolean dispatch(int, GIOCondition condition, gpointer data) {
    // The callback may destroy this watch (and so remove the source being
    // dispatched, which GLib allows): it runs from a reference of its own.
    const auto ready = static_cast<DescriptorWatch*>(data)->ready_;
    // Several flags can be set at once: G_IO_IN with G_IO_HUP gives both readable and failed, so
    // data may remain to be read.
    const Readiness readiness{
        .readable = (condition & G_IO_IN) != 0,
        .writable = (condition & G_IO_OUT) != 0,
        .failed = (condition & (G_IO_ERR | G_IO_HUP | G_IO_NVAL)) != 0,
    };
    guarded([&] { (*ready)(readiness); });
    // Keeps the source attached, so the id that the destructor removes stays valid.
    return G_SOURCE_CONTINUE;
  }

  std::shared_ptr<std::function<void(Readiness)>> ready_;
  guint source_ = 0;
};

class OneShot final : public LoopHandle {
 public:
  OneShot(std::chrono::milliseconds delay, std::function<void()> due) {
    timer_.start(delay, std::move(due));
  }

 private:
  // Its destructor stops a pending shot, which is how dropping the handle cancels the delay.
  Timer timer_;
};

}  // namespace

LoopHandlePtr GlibEventLoop::watch(Descriptor descriptor, Interest interest,
                                   std::function<void(Readiness)> ready) {
  return std::make_unique<DescriptorWatch>(descriptor, interest, std::move(ready));
}

LoopHandlePtr GlibEventLoop::after(std::chrono::milliseconds delay, std::function<void()> due) {
  return std::make_unique<OneShot>(delay, std::move(due));
}

}  // namespace shell::gtk
