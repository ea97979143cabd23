#include "gtk_memory.hpp"

#include <malloc.h>

#include <chrono>

#include "gtk_signal.hpp"

namespace shell::gtk {

namespace {

// Longer than the second between the frames of a clock on a server's screen,
// so that a screen changing every second does not hand its memory back and
// take it again each time.
constexpr std::chrono::milliseconds still_for{2000};

}  // namespace

void return_free_memory_when_idle() {
  g_idle_add_full(
      G_PRIORITY_LOW,
      [](gpointer) {
        malloc_trim(0);
        return G_SOURCE_REMOVE;
      },
      nullptr, nullptr);
}

void StillWindowsMemory::follow(GtkWindow* window) {
  connect_weak(window, "realize", on_realize, shared_from_this());
}

void StillWindowsMemory::on_realize(GtkWidget* window, gpointer data) {
  auto memory = static_cast<std::weak_ptr<StillWindowsMemory>*>(data)->lock();
  GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(window));
  if (!memory || !surface) return;
  connect_weak(gdk_surface_get_frame_clock(surface), "after-paint", on_after_paint, memory);
}

void StillWindowsMemory::on_after_paint(GdkFrameClock*, gpointer data) {
  if (auto memory = static_cast<std::weak_ptr<StillWindowsMemory>*>(data)->lock()) memory->drew();
}

void StillWindowsMemory::drew() {
  last_frame_us_ = g_get_monotonic_time();
  // One timer for all frames; when it fires, it waits for what is left.
  if (!timer_.pending()) wait_until_still(still_for);
}

void StillWindowsMemory::wait_until_still(std::chrono::milliseconds delay) {
  timer_.start(delay, [this] {
    const auto since = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::microseconds(g_get_monotonic_time() - last_frame_us_));
    if (since < still_for) wait_until_still(still_for - since);
    else malloc_trim(0);
  });
}

}  // namespace shell::gtk
