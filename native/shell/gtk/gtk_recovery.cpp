#include "gtk_recovery.hpp"

#include <string>
#include <utility>

#include "gtk_behaviour_state.hpp"
#include "gtk_takeover.hpp"
#include "gtk_timer.hpp"
#include "shell/behaviour_texts.hpp"
#include "shell/local_origin.hpp"
#include "shell/recovery_page.hpp"
#include "shell/retry.hpp"
#include "shell/url.hpp"

namespace shell::gtk {

namespace {

using namespace std::chrono_literals;

struct Recovery {
  explicit Recovery(WebKitWebView* v) : view(v) {}
  WebKitWebView* view;  // the owner
  Backoff backoff;
  // Over minutes, not one: a page that hangs is only found hung after a
  // while, and would otherwise be reloaded forever at that pace.
  RestartBudget restarts{3, 5min};
  Timer retry;
  std::string address;      // what the recovery page stands for
  std::string content_uri;  // the address the page itself is shown under
  RecoveryReason reason = RecoveryReason::unreachable;
  bool page_loading = false;
  bool page_shown = false;
  bool tls_failure = false;

  void show(const std::string& target, RecoveryReason why, const std::string& detail);
  void try_again() { webkit_web_view_load_uri(view, address.c_str()); }
};

// Only a server that did not answer is worth trying again: a cancelled load,
// one stopped by a policy (a navigation that became a download among them) or
// a certificate the engine refused is not.
bool worth_recovering(const char* uri, const GError* error) {
  const auto url = uri ? Url::parse(uri) : std::nullopt;
  if (!url || (url->scheme() != "http" && url->scheme() != "https")) return false;
  if (error->domain == WEBKIT_POLICY_ERROR) return false;
  if (g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED)) return false;
  return true;
}

StopCause stop_cause(WebKitWebProcessTerminationReason reason) {
  switch (reason) {
    case WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT:
      return StopCause::memory_limit;
    case WEBKIT_WEB_PROCESS_TERMINATED_BY_API:
      return StopCause::unresponsive;
    case WEBKIT_WEB_PROCESS_CRASHED:
      break;
  }
  return StopCause::crashed;
}

void Recovery::show(const std::string& target, RecoveryReason why, const std::string& detail) {
  const auto pause = backoff.next();
  const std::string html =
      render_recovery_page({why, target, detail, static_cast<int>(pause.count())});
  address = target;
  reason = why;
  // Shown under the failing address, but a document of no origin: it can
  // reach neither the bridge's native end nor the server's storage.
  content_uri = is_local(target) ? "about:blank" : target;
  page_loading = true;
  page_shown = false;
  webkit_web_view_load_alternate_html(view, html.c_str(), content_uri.c_str(), nullptr);
  retry.start(pause, [this] { try_again(); });
}

gboolean on_tls_errors(WebKitWebView*, char*, GTlsCertificate*, GTlsCertificateFlags,
                       gpointer data) {
  if (auto state = lock_state<Recovery>(data)) state->tls_failure = true;
  return FALSE;
}

gboolean on_load_failed(WebKitWebView*, WebKitLoadEvent, char* uri, GError* error, gpointer data) {
  return guarded<gboolean>(FALSE, [&]() -> gboolean {
    auto state = lock_state<Recovery>(data);
    if (!state) return FALSE;
    const bool tls = std::exchange(state->tls_failure, false);
    if (tls || !worth_recovering(uri, error)) return FALSE;
    state->show(uri, RecoveryReason::unreachable, error->message ? error->message : "");
    return TRUE;
  });
}

// The page has no address of its own to reload: "reload" there, the menu's
// among them, means the address it stands for.
gboolean on_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                   gpointer data) {
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return FALSE;
  auto state = lock_state<Recovery>(data);
  if (!state || !state->page_shown) return FALSE;
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  if (webkit_navigation_action_get_navigation_type(action) != WEBKIT_NAVIGATION_TYPE_RELOAD)
    return FALSE;
  webkit_policy_decision_ignore(decision);
  state->retry.stop();
  state->try_again();
  return TRUE;
}

void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
  guarded([&] {
    auto state = lock_state<Recovery>(data);
    if (!state) return;
    if (event == WEBKIT_LOAD_STARTED && !state->page_loading) {
      // Someone else's navigation (the menu, the page's button) takes over
      // from the pending try.
      state->retry.stop();
    } else if (event == WEBKIT_LOAD_COMMITTED) {
      const char* uri = webkit_web_view_get_uri(view);
      const bool ours = state->page_loading && uri && state->content_uri == uri;
      state->page_loading = false;
      state->page_shown = ours;
      if (!ours) {
        state->retry.stop();
        // The server answered, or the window went elsewhere. A page that
        // keeps dying loads fine each time, so its pauses keep growing until
        // the restart budget has room again.
        if (state->reason == RecoveryReason::unreachable || !uri || state->address != uri)
          state->backoff.reset();
      }
    }
  });
}

void on_terminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason, gpointer data) {
  guarded([&] {
    auto state = lock_state<Recovery>(data);
    // A take-over loads what the operator asked for instead.
    if (!state || ended_for_take_over(view)) return;
    const char* current = webkit_web_view_get_uri(view);
    const std::string target = state->page_shown || state->page_loading
                                   ? state->address
                                   : std::string(current ? current : "");
    if (target.empty() || target == "about:blank") return;
    if (state->restarts.take(RestartBudget::Clock::now())) {
      state->retry.stop();
      state->backoff.reset();
      state->page_loading = state->page_shown = false;
      webkit_web_view_load_uri(view, target.c_str());
    } else {
      state->show(target, RecoveryReason::stopped,
                  std::string(stopped_page_detail(stop_cause(reason))));
    }
  });
}

}  // namespace

void attach_recovery(WebKitWebView* view) {
  auto state = own_by(view, "shell-recovery", std::make_shared<Recovery>(view));
  connect_weak(view, "load-failed-with-tls-errors", on_tls_errors, state);
  connect_weak(view, "load-failed", on_load_failed, state);
  connect_weak(view, "load-changed", on_load_changed, state);
  connect_weak(view, "decide-policy", on_policy, state);
  connect_weak(view, "web-process-terminated", on_terminated, state);
}

}  // namespace shell::gtk
