#pragma once
// Memory that the UI process's allocator keeps once it was freed, ready to be
// taken again, and hands back to the system only when asked: what a closed
// window used, and what setting up the engine and drawing the first frames
// took (about 19 MB once the start page shows, drawn in software).
#include <gtk/gtk.h>

#include <chrono>
#include <memory>

#include "gtk_timer.hpp"

namespace shell::gtk {

// Once the main loop has nothing else to do.
void return_free_memory_when_idle();

// Once no followed window has drawn for a while: a screen that keeps changing
// keeps the memory for its next frames, a still one gives it back.
class StillWindowsMemory : public std::enable_shared_from_this<StillWindowsMemory> {
 public:
  // Frames count from when the window has a surface until it goes.
  void follow(GtkWindow* window);

 private:
  static void on_realize(GtkWidget* window, gpointer data);
  static void on_after_paint(GdkFrameClock* clock, gpointer data);
  void drew();
  void wait_until_still(std::chrono::milliseconds delay);

  Timer timer_;
  gint64 last_frame_us_ = 0;
};

}  // namespace shell::gtk
