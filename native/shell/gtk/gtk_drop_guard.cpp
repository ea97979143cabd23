/*
 * Refuses navigations that the drop rule attributes to something dragged over a web view. When a
 * drag enters, its list of addresses is read in two asynchronous steps, first the stream and then
 * its bytes, and handed to the rule with the current time. Later navigations are put to that rule,
 * and a refused one is ignored. The state belongs to the view, and callbacks hold it weakly, as a
 * read can finish after the view is gone.
 */
#include "gtk_drop_guard.hpp"

#include <gtk/gtk.h>

#include <memory>
#include <string>

#include "gtk_behaviour_state.hpp"
#include "gtk_ptr.hpp"
#include "shell/drop_guard.hpp"

namespace shell::gtk {

namespace {

struct Guard {
  DropGuard rule;
  // The addresses of a drag over the view, read as it enters: the engine's
  // load of a dropped one comes only once the drop is done.
  ObjectPtr<GCancellable> reading;

  void read(std::string_view uri_list) {
    rule.dragged(uri_list, DropGuard::Clock::now());
    reading.reset();
  }
};

// Up to this much of the list is read: the addresses of a drag, not a file.
constexpr gsize list_limit = 64 * 1024;

void on_list(GObject* stream, GAsyncResult* result, gpointer data) {
  // Takes over the heap copy that came through the void pointer, so it is freed on every path out.
  const std::unique_ptr<std::weak_ptr<Guard>> weak(static_cast<std::weak_ptr<Guard>*>(data));
  const BytesPtr bytes(g_input_stream_read_bytes_finish(G_INPUT_STREAM(stream), result, nullptr));
  const auto guard = weak->lock();
  if (!guard) return;
  gsize size = 0;
  const auto* text = bytes ? static_cast<const char*>(g_bytes_get_data(bytes.get(), &size)) : "";
  guard->read(std::string_view(text ? text : "", size));
}

void on_stream(GObject* drop, GAsyncResult* result, gpointer data) {
  std::unique_ptr<std::weak_ptr<Guard>> weak(static_cast<std::weak_ptr<Guard>*>(data));
  const ObjectPtr<GInputStream> stream(
      gdk_drop_read_finish(GDK_DROP(drop), result, nullptr, nullptr));
  const auto guard = weak->lock();
  if (!guard) return;
  if (!stream) return guard->read("");
  // Ownership of the weak pointer passes to on_list here; on the returns above, this function
  // frees it. Only one read is made, so at most 65536 bytes of the list are seen.
  g_input_stream_read_bytes_async(stream.get(), list_limit, G_PRIORITY_DEFAULT,
                                  guard->reading.get(), on_list, weak.release());
}

void on_enter(GtkDropControllerMotion* motion, double, double, gpointer data) {
  const auto guard = lock_state<Guard>(data);
  GdkDrop* drop = gtk_drop_controller_motion_get_drop(motion);
  if (!guard || !drop) return;
  // A drag without a list of addresses, such as plain text, leaves the rule as it was.
  if (!gdk_content_formats_contain_mime_type(gdk_drop_get_formats(drop), "text/uri-list")) return;
  if (guard->reading) g_cancellable_cancel(guard->reading.get());
  guard->reading.reset(g_cancellable_new());
  static const char* types[] = {"text/uri-list", nullptr};
  gdk_drop_read_async(drop, types, G_PRIORITY_DEFAULT, guard->reading.get(), on_stream,
                      new std::weak_ptr<Guard>(guard));
}

gboolean on_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                   gpointer data) {
  const auto guard = lock_state<Guard>(data);
  if (!guard || type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return FALSE;
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  // OTHER is what remains when a load is no link click, form, reload or history step.
  const bool unprompted =
      webkit_navigation_action_get_navigation_type(action) == WEBKIT_NAVIGATION_TYPE_OTHER;
  if (!uri || !guard->rule.refuses(uri, unprompted, DropGuard::Clock::now())) return FALSE;
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

}  // namespace

void attach_drop_guard(WebKitWebView* view) {
  const auto guard = own_by(G_OBJECT(view), "shell-drop-guard", std::make_shared<Guard>());
  GtkEventController* motion = gtk_drop_controller_motion_new();
  connect_weak(motion, "enter", on_enter, guard);
  // The view takes ownership of the controller, so it is not released here. This kind of
  // controller only watches a drag and accepts no drop, which leaves the page's own handling in
  // place.
  gtk_widget_add_controller(GTK_WIDGET(view), motion);
  connect_weak(view, "decide-policy", on_policy, guard);
}

}  // namespace shell::gtk
