#include "gtk_recovery.hpp"

#include <chrono>
#include <optional>
#include <string>
#include <utility>

#include "gtk_behaviour_state.hpp"
#include "gtk_takeover.hpp"
#include "gtk_timer.hpp"
#include "shell/behaviour_texts.hpp"
#include "shell/outage_answer.hpp"
#include "shell/recovery_history.hpp"
#include "shell/recovery_page.hpp"
#include "shell/retry.hpp"
#include "shell/url.hpp"

namespace shell::gtk {

namespace {

using namespace std::chrono_literals;

struct Recovery {
  Recovery(WebKitWebView* v, std::string c) : view(v), colour(std::move(c)) {}
  WebKitWebView* view;  // the owner
  std::string colour;   // the product's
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
  std::string restarting;  // the address a restart's navigation stands for

  // `pause` is the server's own, when it named one.
  void show(const std::string& target, RecoveryReason why, const std::string& detail,
            std::optional<std::chrono::seconds> pause = std::nullopt);
  RetryLoad tries() const;
  void try_again();
};

std::string uri_of(WebKitBackForwardListItem* item) {
  const char* uri = item ? webkit_back_forward_list_item_get_uri(item) : nullptr;
  return uri ? uri : "";
}

// How to try `address` from the view's current history entry.
RetryLoad retry_from_history(WebKitWebView* view, const std::string& address) {
  WebKitBackForwardList* list = webkit_web_view_get_back_forward_list(view);
  return retry_load(address, uri_of(webkit_back_forward_list_get_current_item(list)),
                    uri_of(webkit_back_forward_list_get_back_item(list)));
}

void start_try(WebKitWebView* view, RetryLoad load, const std::string& address) {
  switch (load) {
    case RetryLoad::reload:
      return webkit_web_view_reload(view);
    case RetryLoad::go_back:
      return webkit_web_view_go_back(view);
    case RetryLoad::load_address:
      return webkit_web_view_load_uri(view, address.c_str());
  }
}

// Once the page is shown the current entry is the page's. Before that it is
// still the previous document's.
RetryLoad Recovery::tries() const {
  return page_shown ? retry_from_history(view, address) : RetryLoad::load_address;
}

void Recovery::try_again() { start_try(view, tries(), address); }

NavigationKind kind_of(WebKitNavigationAction* action) {
  switch (webkit_navigation_action_get_navigation_type(action)) {
    case WEBKIT_NAVIGATION_TYPE_RELOAD:
      return NavigationKind::reload;
    case WEBKIT_NAVIGATION_TYPE_BACK_FORWARD:
      return NavigationKind::back_forward;
    default:
      return NavigationKind::other;
  }
}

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

NoAnswer no_answer_of(const GError* error) {
  if (error->domain == G_RESOLVER_ERROR) return NoAnswer::name_unknown;
  if (error->domain != G_IO_ERROR) return NoAnswer::other;
  switch (error->code) {
    case G_IO_ERROR_CONNECTION_REFUSED:
      return NoAnswer::refused;
    case G_IO_ERROR_TIMED_OUT:
      return NoAnswer::timed_out;
    case G_IO_ERROR_HOST_UNREACHABLE:
    case G_IO_ERROR_NETWORK_UNREACHABLE:
      return NoAnswer::no_route;
    case G_IO_ERROR_CONNECTION_CLOSED:
      return NoAnswer::closed;
    default:
      return NoAnswer::other;
  }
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

void Recovery::show(const std::string& target, RecoveryReason why, const std::string& detail,
                    std::optional<std::chrono::seconds> asked) {
  // The backoff grows either way: a server that stops naming a pause goes on
  // from where its failures had come.
  const auto grown = backoff.next();
  const auto pause = asked.value_or(grown);
  const std::string html =
      render_recovery_page({why, target, detail, static_cast<int>(pause.count())}, colour);
  address = target;
  reason = why;
  // Shown under the failing address, but a document of no origin: it can
  // reach neither the bridge's native end nor the server's storage.
  content_uri = recovery_page_uri(target);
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
  auto state = lock_state<Recovery>(data);
  if (!state) return FALSE;
  const bool tls = std::exchange(state->tls_failure, false);
  if (tls || !worth_recovering(uri, error)) return FALSE;
  state->show(uri, RecoveryReason::unreachable, std::string(no_answer_detail(no_answer_of(error))));
  return TRUE;
}

std::string header(SoupMessageHeaders* headers, const char* name) {
  const char* value = headers ? soup_message_headers_get_one(headers, name) : nullptr;
  return value ? value : "";
}

// A gateway's or a restarting server's answer to the screen itself is an
// outage: never shown, so the recovery page stands in for it and keeps its
// promise of returning by itself. Any other answer is the page's.
gboolean on_response(Recovery& state, WebKitResponsePolicyDecision* decision) {
  if (!webkit_response_policy_decision_is_main_frame_main_resource(decision)) return FALSE;
  WebKitURIResponse* response = webkit_response_policy_decision_get_response(decision);
  const int status = static_cast<int>(webkit_uri_response_get_status_code(response));
  const char* uri = webkit_uri_response_get_uri(response);
  if (!is_outage_status(status) || !uri) return FALSE;
  const auto url = Url::parse(uri);
  if (!url || (url->scheme() != "http" && url->scheme() != "https")) return FALSE;
  // The address asked for, not where redirects led: that is the screen.
  WebKitURIRequest* request = webkit_response_policy_decision_get_request(decision);
  const char* asked = request ? webkit_uri_request_get_uri(request) : nullptr;
  SoupMessageHeaders* headers = webkit_uri_response_get_http_headers(response);
  const auto pause = retry_after_pause(header(headers, "Retry-After"), header(headers, "Date"),
                                       std::chrono::system_clock::now());
  webkit_policy_decision_ignore(WEBKIT_POLICY_DECISION(decision));
  state.show(asked ? asked : uri, RecoveryReason::unreachable, outage_detail(status), pause);
  return TRUE;
}

// A restart returns to the page's entry, but never sends a form again by
// itself: a page that was a form's answer is loaded afresh by address.
gboolean on_restart(Recovery& state, const std::string& target, WebKitPolicyDecision* decision,
                    WebKitNavigationAction* action) {
  WebKitURIRequest* request = webkit_navigation_action_get_request(action);
  const char* method = request ? webkit_uri_request_get_http_method(request) : nullptr;
  if (!method || repeatable_unasked(method)) return FALSE;
  webkit_policy_decision_ignore(decision);
  webkit_web_view_load_uri(state.view, target.c_str());
  return TRUE;
}

// The page has no address of its own to reload: "reload" there, the menu's
// among them, means the address it stands for, and so does its button.
gboolean on_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                   gpointer data) {
  auto state = lock_state<Recovery>(data);
  if (!state) return FALSE;
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE)
    return on_response(*state, WEBKIT_RESPONSE_POLICY_DECISION(decision));
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return FALSE;
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  if (!state->restarting.empty())
    return on_restart(*state, std::exchange(state->restarting, ""), decision, action);
  if (!state->page_shown) return FALSE;
  WebKitURIRequest* request = webkit_navigation_action_get_request(action);
  const char* target = request ? webkit_uri_request_get_uri(request) : nullptr;
  const auto navigation =
      page_navigation(state->address, target ? target : "", kind_of(action), state->tries());
  if (navigation == PageNavigation::elsewhere) return FALSE;
  state->retry.stop();
  if (navigation == PageNavigation::engine_tries) return FALSE;
  webkit_policy_decision_ignore(decision);
  state->try_again();
  return TRUE;
}

void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
  auto state = lock_state<Recovery>(data);
  if (!state) return;
  // The restart's reload has passed its decision by now, or never met one.
  if (event == WEBKIT_LOAD_STARTED) state->restarting.clear();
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
}

void on_terminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason, gpointer data) {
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
    state->restarting = target;
    start_try(view, retry_from_history(view, target), target);
  } else {
    state->show(target, RecoveryReason::stopped,
                std::string(stopped_page_detail(stop_cause(reason))));
  }
}

}  // namespace

void attach_recovery(WebKitWebView* view, const std::string& colour) {
  auto state = own_by(view, "shell-recovery", std::make_shared<Recovery>(view, colour));
  connect_weak(view, "load-failed-with-tls-errors", on_tls_errors, state);
  connect_weak(view, "load-failed", on_load_failed, state);
  connect_weak(view, "load-changed", on_load_changed, state);
  connect_weak(view, "decide-policy", on_policy, state);
  connect_weak(view, "web-process-terminated", on_terminated, state);
}

}  // namespace shell::gtk
