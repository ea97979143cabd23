#include "gtk_watchdog.hpp"

#include <chrono>
#include <memory>

#include "gtk_behaviour_state.hpp"
#include "gtk_renderer_probe.hpp"
#include "gtk_script_dialogs.hpp"
#include "gtk_timer.hpp"

namespace shell::gtk {

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto tick = 5s;
// A page may be busy for a while; a renderer silent this long is hung.
constexpr auto patience = 15s;
constexpr char probe_world[] = "shell-watchdog";

struct Watchdog : std::enable_shared_from_this<Watchdog> {
  explicit Watchdog(WebKitWebView* v) : view(v) {}
  WebKitWebView* view;  // the owner
  Timer timer;
  unsigned generation = 0;  // of the probe in flight; a later answer is stale
  bool probe_out = false;
  Clock::time_point sent;
  // print() holds the page's script until the operator answers: not a hang.
  bool print_open = false;

  void check();
  void forget_probe() {
    ++generation;
    probe_out = false;
  }
};

void Watchdog::check() {
  const auto now = Clock::now();
  if (!probe_out) {
    probe_out = true;
    sent = now;
    // Any answer shows the renderer alive.
    probe_renderer(view, probe_world, [weak = weak_from_this(), sent_as = generation] {
      auto watchdog = weak.lock();
      if (!watchdog || watchdog->generation != sent_as) return;
      watchdog->probe_out = false;
      watchdog->print_open = false;
    });
  } else if (print_open || script_dialog_waits(view)) {
    // A dialog holds the page's script until the operator answers: not a
    // hang, and the time it waits does not count once it is answered.
    sent = now;
  } else if (now - sent > patience) {
    forget_probe();
    webkit_web_view_terminate_web_process(view);
  }
  timer.start(tick, [this] { check(); });
}

gboolean on_print(WebKitWebView*, gpointer, gpointer data) {
  if (auto watchdog = lock_state<Watchdog>(data)) watchdog->print_open = true;
  return FALSE;
}

void on_terminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer data) {
  if (auto watchdog = lock_state<Watchdog>(data)) {
    watchdog->forget_probe();
    watchdog->print_open = false;
  }
}

}  // namespace

void attach_watchdog(WebKitWebView* view) {
  auto watchdog = own_by(view, "shell-watchdog", std::make_shared<Watchdog>(view));
  connect_weak(view, "print", on_print, watchdog);
  connect_weak(view, "web-process-terminated", on_terminated, watchdog);
  watchdog->timer.start(tick, [w = watchdog.get()] { w->check(); });
}

}  // namespace shell::gtk
