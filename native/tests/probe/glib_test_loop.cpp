#include <glib.h>

#include "gtk_event_loop.hpp"
#include "test_loop.hpp"

namespace orvane::harness {

namespace {

// The program's loop lives as long as the process; its context's own
// descriptor is made here, before any test counts descriptors.
[[maybe_unused]] const bool context_made = [] {
  g_main_context_iteration(g_main_context_default(), FALSE);
  return true;
}();

}  // namespace

shell::EventLoop& test_loop() {
  static shell::gtk::GlibEventLoop instance;
  return instance;
}

void turn_test_loop_once() { g_main_context_iteration(g_main_context_default(), TRUE); }

}  // namespace orvane::harness
