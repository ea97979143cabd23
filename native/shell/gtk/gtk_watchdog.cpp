/*
 * Checks a view's renderer at every tick and ends it when the Watchdog rule says so. check hands
 * the rule the time and whether a dialog waits, then acts on its verdict; probe answers, print
 * requests and renderer ends are reported back to the same rule.
 */
#include "gtk_watchdog.hpp"

#include <memory>

#include "gtk_behaviour_state.hpp"
#include "gtk_renderer_probe.hpp"
#include "gtk_script_dialogs.hpp"
#include "gtk_timer.hpp"
#include "shell/watchdog.hpp"

namespace shell::gtk {

namespace {

struct WatchedView : std::enable_shared_from_this<WatchedView> {
  explicit WatchedView(WebKitWebView* v) : view(v) {}
  WebKitWebView* view;  // the owner
  Timer timer;
  Watchdog watchdog;

  void check();
};

void WatchedView::check() {
  switch (watchdog.check(Watchdog::Clock::now(), script_dialog_waits(view))) {
    case Watchdog::Verdict::probe:
      // The probe's number is taken at sending, so a late answer is reported under its own probe
      // and not a newer one.
      probe_renderer(view, [weak = weak_from_this(), probe = watchdog.probe()] {
        if (auto watched = weak.lock()) watched->watchdog.answered(probe);
      });
      break;
    case Watchdog::Verdict::wait:
      break;
    case Watchdog::Verdict::end_renderer:
      webkit_web_view_terminate_web_process(view);
      break;
  }
  // Started again after every verdict, also after ending the renderer, so the page loaded next is
  // watched too.
  timer.start(std::chrono::duration_cast<std::chrono::milliseconds>(Watchdog::tick),
              [this] { check(); });
}

gboolean on_print(WebKitWebView*, gpointer, gpointer data) {
  if (auto watched = lock_state<WatchedView>(data)) watched->watchdog.print_opened();
  // FALSE lets the engine go on to its print dialog.
  return FALSE;
}

void on_terminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer data) {
  if (auto watched = lock_state<WatchedView>(data)) watched->watchdog.renderer_ended();
}

}  // namespace

void attach_watchdog(WebKitWebView* view) {
  auto watched = own_by(view, "shell-watchdog", std::make_shared<WatchedView>(view));
  connect_weak(view, "print", on_print, watched);
  connect_weak(view, "web-process-terminated", on_terminated, watched);
  // A plain pointer, because a shared one held by the object's own timer would keep the object
  // alive.
  watched->timer.start(std::chrono::duration_cast<std::chrono::milliseconds>(Watchdog::tick),
                       [w = watched.get()] { w->check(); });
}

}  // namespace shell::gtk
