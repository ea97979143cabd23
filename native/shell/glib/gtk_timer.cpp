#include "gtk_timer.hpp"

#include "shell/barrier.hpp"

namespace shell::gtk {

void Timer::start(std::chrono::milliseconds delay, std::function<void()> action) {
  stop();
  action_ = std::move(action);
  source_ = g_timeout_add(static_cast<guint>(delay.count()), fire, this);
}

void Timer::stop() {
  if (source_) g_source_remove(source_);
  source_ = 0;
  action_ = nullptr;
}

gboolean Timer::fire(gpointer data) {
  auto& timer = *static_cast<Timer*>(data);
  // The timer is alive: its destructor would have removed this source. The
  // action may destroy it or start it again, so it runs from a copy of its
  // own and nothing of the timer is touched afterwards.
  timer.source_ = 0;
  const auto action = std::move(timer.action_);
  timer.action_ = nullptr;
  guarded([&] { action(); });
  return G_SOURCE_REMOVE;
}

}  // namespace shell::gtk
