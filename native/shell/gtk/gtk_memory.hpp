#pragma once
// Memory that the UI process's allocator keeps once it was freed, ready to be
// taken again, and hands back to the system only when asked: what a closed
// window used, and what setting up the engine, loading pages and drawing them
// took (about 19 MB once the start page shows, drawn in software).
#include <gtk/gtk.h>

#include <memory>

#include "gtk_timer.hpp"

namespace shell::gtk {

// Once the main loop has nothing else to do.
void return_free_memory_when_idle();

// Two seconds after a window draws, at most once in two seconds: nothing is
// done while no window draws, and a screen that keeps changing takes again
// only what its next frames need.
class DrawnMemory : public std::enable_shared_from_this<DrawnMemory> {
 public:
  // Frames count from when the window has a surface until it goes.
  void follow(GtkWindow* window);

 private:
  static void on_realize(GtkWidget* window, gpointer data);
  static void on_after_paint(GdkFrameClock* clock, gpointer data);
  void drew();

  Timer timer_;
};

}  // namespace shell::gtk
