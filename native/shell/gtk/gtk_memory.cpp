#include "gtk_memory.hpp"

#include <malloc.h>

#include <chrono>

#include "gtk_signal.hpp"

namespace shell::gtk {

namespace {

// Soon after a page is drawn; under a page redrawn at every frame, handing
// the memory back and taking it again made no measurable difference in
// processor time.
constexpr std::chrono::milliseconds after_frame{2000};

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

void DrawnMemory::follow(GtkWindow* window) {
  connect_weak(window, "realize", on_realize, shared_from_this());
}

void DrawnMemory::on_realize(GtkWidget* window, gpointer data) {
  auto memory = lock_state<DrawnMemory>(data);
  GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(window));
  if (!memory || !surface) return;
  connect_weak(gdk_surface_get_frame_clock(surface), "after-paint", on_after_paint, memory);
}

void DrawnMemory::on_after_paint(GdkFrameClock*, gpointer data) {
  if (auto memory = lock_state<DrawnMemory>(data)) memory->drew();
}

void DrawnMemory::drew() {
  if (!timer_.pending()) timer_.start(after_frame, [] { malloc_trim(0); });
}

}  // namespace shell::gtk
