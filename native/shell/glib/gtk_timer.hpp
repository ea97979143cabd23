#pragma once
// A one-shot main-loop timer that its owner cancels by going away.
#include <glib.h>

#include <chrono>
#include <functional>

namespace shell::gtk {

class Timer {
 public:
  Timer() = default;
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;
  ~Timer() { stop(); }

  // Replaces a pending shot.
  void start(std::chrono::milliseconds delay, std::function<void()> action);
  void stop();
  bool pending() const { return source_ != 0; }

 private:
  static gboolean fire(gpointer data);
  std::function<void()> action_;
  guint source_ = 0;
};

}  // namespace shell::gtk
