#include "gtk_timer.hpp"

namespace shell::gtk {

void Timer::start(std::chrono::milliseconds delay, std::function<void()> action) {
  stop();
  source_ = g_timeout_add_full(G_PRIORITY_DEFAULT, static_cast<guint>(delay.count()), fire,
                               new Shot{this, std::move(action)},
                               [](gpointer data) { delete static_cast<Shot*>(data); });
}

void Timer::stop() {
  if (source_) g_source_remove(source_);
  source_ = 0;
}

gboolean Timer::fire(gpointer data) {
  auto& shot = *static_cast<Shot*>(data);
  // The timer is alive: its destructor would have removed this source. The
  // action may destroy it, so nothing of it is touched afterwards.
  shot.timer->source_ = 0;
  const auto action = std::move(shot.action);
  try {
    action();
  } catch (...) {
  }
  return G_SOURCE_REMOVE;
}

}  // namespace shell::gtk
