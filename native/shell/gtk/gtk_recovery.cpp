#include "gtk_recovery.hpp"

#include <chrono>
#include <string>
#include <utility>

#include "gtk_behaviour_state.hpp"
#include "gtk_loading_sign.hpp"
#include "gtk_takeover.hpp"
#include "gtk_timer.hpp"
#include "shell/behaviour_texts.hpp"
#include "shell/load_bound.hpp"
#include "shell/outage_answer.hpp"
#include "shell/recovery.hpp"
#include "shell/recovery_history.hpp"
#include "shell/recovery_page.hpp"
#include "shell/retry.hpp"

namespace shell::gtk {

namespace {

constexpr char recovery_key[] = "shell-recovery";

struct RecoveringView {
  RecoveringView(WebKitWebView* v, std::string c) : view(v), colour(std::move(c)) {}
  WebKitWebView* view;  // the owner
  std::string colour;   // the product's
  Recovery recovery;
  Timer retry;
  bool tls_failure = false;
  bool stopped_for_bound = false;  // the load stopped next failed for want of an answer
  std::string navigation;          // the target of the last navigation decided
  std::string asked;               // the one the pending main-frame load started for
  std::string redirect;            // where that load was last redirected
  bool shown_for_bound = false;    // the page shown stands for a load stopped
  LoadBound bound;
  Timer sign_timer;
  Timer bound_timer;

  void show(const RecoveryShow& shown, const std::string& detail, bool for_bound = false);
  void load_started();
  void load_ended();
  void bound_passed();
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
RetryLoad RecoveringView::tries() const {
  if (!recovery.page_shown()) return RetryLoad::load_address;
  const auto load = retry_from_history(view, recovery.address());
  // The entry before a page shown for a stopped load is the frozen document
  // the engine keeps: going back would show that, not ask the server. A load
  // of the address the page's own entry stands for takes that entry's place.
  return load == RetryLoad::go_back && shown_for_bound ? RetryLoad::load_address : load;
}

void RecoveringView::try_again() { start_try(view, tries(), recovery.address()); }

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

LoadFailure failure_of(const GError* error) {
  if (error->domain == WEBKIT_POLICY_ERROR) return LoadFailure::by_policy;
  if (g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED))
    return LoadFailure::cancelled;
  return LoadFailure::no_answer;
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

void RecoveringView::show(const RecoveryShow& shown, const std::string& detail, bool for_bound) {
  shown_for_bound = for_bound;
  const std::string html = render_recovery_page(
      {shown.reason, shown.address, detail, static_cast<int>(shown.pause.count())}, colour);
  webkit_web_view_load_alternate_html(view, html.c_str(), shown.uri.c_str(), nullptr);
  retry.start(shown.pause, [this] { try_again(); });
}

template <class Duration>
std::chrono::milliseconds in_ms(Duration duration) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(duration);
}

void RecoveringView::load_started() {
  bound.started(LoadBound::Clock::now());
  sign_timer.start(in_ms(LoadBound::sign_after),
                   [this] { show_loading_sign(view, bound.shows_sign(LoadBound::Clock::now())); });
  bound_timer.start(in_ms(LoadBound::answer_bound), [this] { bound_passed(); });
}

void RecoveringView::load_ended() {
  bound.ended();
  sign_timer.stop();
  bound_timer.stop();
  show_loading_sign(view, false);
}

// The engine would wait for minutes with the last document frozen. Stopped,
// the load fails as one that found no server does, and goes the same way:
// the recovery page stands in its place, and its tries load the address.
void RecoveringView::bound_passed() {
  show_loading_sign(view, false);
  if (!bound.overdue(LoadBound::Clock::now())) return;
  if (webkit_web_view_is_loading(view)) {
    stopped_for_bound = true;
    webkit_web_view_stop_loading(view);
    if (!std::exchange(stopped_for_bound, false)) return;
  }
  // The engine dropped the load without a word, or stopped it without a
  // failure: it does so with a redirect to a file.
  if (const auto shown = recovery.load_failed(asked, LoadFailure::no_answer))
    show(*shown, std::string(no_answer_detail(NoAnswer::timed_out)), true);
}

gboolean on_tls_errors(WebKitWebView*, char*, GTlsCertificate*, GTlsCertificateFlags,
                       gpointer data) {
  if (auto state = lock_state<RecoveringView>(data)) state->tls_failure = true;
  return FALSE;
}

gboolean on_load_failed(WebKitWebView*, WebKitLoadEvent, char* uri, GError* error, gpointer data) {
  auto state = lock_state<RecoveringView>(data);
  if (!state) return FALSE;
  const bool tls = std::exchange(state->tls_failure, false);
  const bool too_slow = std::exchange(state->stopped_for_bound, false);
  const auto failure = tls        ? LoadFailure::certificate
                       : too_slow ? LoadFailure::no_answer
                                  : failure_of(error);
  // Refused before any answer came, at an address that is not a server's:
  // the server led the window to an address it does not open (the engine
  // cancels a redirect to the program's own pages itself), which no wait
  // would end. A load that another replaced fails at its own address.
  std::string target = std::exchange(state->redirect, "");
  if (target.empty() && uri) target = uri;
  const bool refused = failure == LoadFailure::by_policy || failure == LoadFailure::cancelled;
  if (refused && state->bound.waiting() && !is_server_address(target)) {
    const auto shown = state->recovery.load_failed(state->asked, LoadFailure::led_away);
    if (!shown) return FALSE;
    state->show(*shown, unopened_address_text(target));
    return TRUE;
  }
  // A load stopped for the bound may have been redirected where the engine
  // waits without a word: the address asked for is the screen.
  const std::string failing = too_slow && !is_server_address(target) ? state->asked : target;
  const auto shown = state->recovery.load_failed(failing, failure);
  if (!shown) return FALSE;
  state->show(*shown,
              std::string(no_answer_detail(too_slow ? NoAnswer::timed_out : no_answer_of(error))),
              too_slow);
  return TRUE;
}

std::string header(SoupMessageHeaders* headers, const char* name) {
  const char* value = headers ? soup_message_headers_get_one(headers, name) : nullptr;
  return value ? value : "";
}

// A gateway's or a restarting server's answer to the screen itself is an
// outage: never shown, so the recovery page stands in for it and keeps its
// promise of returning by itself. Any other answer is the page's.
gboolean on_response(RecoveringView& state, WebKitResponsePolicyDecision* decision) {
  if (!webkit_response_policy_decision_is_main_frame_main_resource(decision)) return FALSE;
  state.load_ended();
  WebKitURIResponse* response = webkit_response_policy_decision_get_response(decision);
  const int status = static_cast<int>(webkit_uri_response_get_status_code(response));
  const char* uri = webkit_uri_response_get_uri(response);
  if (!is_outage_status(status) || !uri || !is_server_address(uri)) return FALSE;
  // The address asked for, not where redirects led: that is the screen.
  WebKitURIRequest* request = webkit_response_policy_decision_get_request(decision);
  const char* asked = request ? webkit_uri_request_get_uri(request) : nullptr;
  SoupMessageHeaders* headers = webkit_uri_response_get_http_headers(response);
  const auto pause = retry_after_pause(header(headers, "Retry-After"), header(headers, "Date"),
                                       std::chrono::system_clock::now());
  webkit_policy_decision_ignore(WEBKIT_POLICY_DECISION(decision));
  state.show(state.recovery.show(asked ? asked : uri, RecoveryReason::unreachable, pause),
             outage_detail(status));
  return TRUE;
}

// A restart returns to the page's entry, but never sends a form again by
// itself: a page that was a form's answer is loaded afresh by address.
gboolean on_restart(RecoveringView& state, const std::string& target,
                    WebKitPolicyDecision* decision, WebKitNavigationAction* action) {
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
  auto state = lock_state<RecoveringView>(data);
  if (!state) return FALSE;
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE)
    return on_response(*state, WEBKIT_RESPONSE_POLICY_DECISION(decision));
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return FALSE;
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  {
    WebKitURIRequest* request = webkit_navigation_action_get_request(action);
    const char* to = request ? webkit_uri_request_get_uri(request) : nullptr;
    // The decision just before a main-frame load starts is that load's: the
    // view names its address only once it commits.
    (webkit_navigation_action_is_redirect(action) ? state->redirect : state->navigation) =
        to ? to : "";
  }
  if (const auto restarting = state->recovery.take_restart())
    return on_restart(*state, *restarting, decision, action);
  if (!state->recovery.page_shown()) return FALSE;
  WebKitURIRequest* request = webkit_navigation_action_get_request(action);
  const char* target = request ? webkit_uri_request_get_uri(request) : nullptr;
  const auto navigation = page_navigation(state->recovery.address(), target ? target : "",
                                          kind_of(action), state->tries());
  if (navigation == PageNavigation::elsewhere) return FALSE;
  state->retry.stop();
  if (navigation == PageNavigation::engine_tries) return FALSE;
  webkit_policy_decision_ignore(decision);
  state->try_again();
  return TRUE;
}

void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
  auto state = lock_state<RecoveringView>(data);
  if (!state) return;
  if (event == WEBKIT_LOAD_STARTED || event == WEBKIT_LOAD_COMMITTED)
    state->stopped_for_bound = false;
  if (event == WEBKIT_LOAD_STARTED) {
    state->asked = state->navigation;
    state->redirect.clear();
    state->load_started();
    if (state->recovery.load_started()) state->retry.stop();
  } else if (event == WEBKIT_LOAD_FINISHED) {
    // A failed load ends too, but one that another replaced, or a shell's
    // try stood in for, leaves the bound to that one.
    if (!webkit_web_view_is_loading(view)) state->load_ended();
  } else if (event == WEBKIT_LOAD_COMMITTED) {
    state->load_ended();
    const char* uri = webkit_web_view_get_uri(view);
    if (state->recovery.committed(uri ? uri : "")) state->retry.stop();
  }
}

void on_terminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason, gpointer data) {
  auto state = lock_state<RecoveringView>(data);
  // A take-over loads what the operator asked for instead.
  if (!state || ended_for_take_over(view)) return;
  const char* current = webkit_web_view_get_uri(view);
  const auto end = state->recovery.renderer_ended(current ? current : "", Recovery::Clock::now());
  switch (end.action) {
    case RendererEnd::Action::none:
      return;
    case RendererEnd::Action::restart:
      state->retry.stop();
      return start_try(view, retry_from_history(view, end.address), end.address);
    case RendererEnd::Action::show:
      return state->show(*end.shown, std::string(stopped_page_detail(stop_cause(reason))));
  }
}

}  // namespace

void follow_opener(WebKitWebView* view, WebKitWebView* opener) {
  auto* state = owned<RecoveringView>(view, recovery_key);
  const auto* theirs = owned<RecoveringView>(opener, recovery_key);
  if (state && theirs) state->recovery.opened_by(theirs->recovery.server());
}

void attach_recovery(WebKitWebView* view, const std::string& colour) {
  auto state = own_by(view, recovery_key, std::make_shared<RecoveringView>(view, colour));
  connect_weak(view, "load-failed-with-tls-errors", on_tls_errors, state);
  connect_weak(view, "load-failed", on_load_failed, state);
  connect_weak(view, "load-changed", on_load_changed, state);
  connect_weak(view, "decide-policy", on_policy, state);
  connect_weak(view, "web-process-terminated", on_terminated, state);
}

}  // namespace shell::gtk
