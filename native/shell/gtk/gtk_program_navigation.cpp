/*
 * Connects a view's navigation signals to the `ProgramNavigation` rule, which tells the program's
 * own load from those of the page. `begin_program_navigation` announces an address, the policy
 * handler stops whatever the rule does not let go, and commits and failures are reported back to
 * the rule. A refused attempt may also start a timer that ends the page if the rule still agrees
 * when it fires. One `Gate` per view holds all of this.
 */
#include "gtk_program_navigation.hpp"

#include <algorithm>
#include <chrono>
#include <memory>

#include "gtk_behaviour_state.hpp"
#include "gtk_takeover.hpp"
#include "gtk_timer.hpp"
#include "shell/program_navigation.hpp"

namespace shell::gtk {

namespace {

using Clock = std::chrono::steady_clock;

constexpr char navigation_key[] = "shell-program-navigation";

struct Gate {
  explicit Gate(WebKitWebView* v) : view(v) {}
  WebKitWebView* view;  // the owner
  ProgramNavigation rule;
  std::string target;
  Timer end_soon;  // the page's end, if the program's navigation is still pending
};

gboolean on_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                   gpointer data) {
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return FALSE;
  auto gate = lock_state<Gate>(data);
  if (!gate) return FALSE;
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  const auto verdict =
      gate->rule.decide(uri ? uri : "", webkit_navigation_action_is_redirect(action), Clock::now());
  // Going on still leaves the decision to the handlers connected after this one.
  if (verdict == ProgramNavigation::Verdict::go) return FALSE;
  webkit_policy_decision_ignore(decision);
  // A running countdown is left alone, so a page that keeps trying cannot push its end further
  // away.
  if (const auto at = gate->rule.end_page_at(); at && !gate->end_soon.pending()) {
    // Rounded up so that the timer does not fire ahead of the deadline: 1200.4 ms left gives 1201
    // ms. A deadline already past gives a negative wait, which is raised to 0.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*at - Clock::now());
    // A bare pointer, because the timer is a member of the gate: an owning one would make the gate
    // keep itself alive.
    gate->end_soon.start(std::max(wait, std::chrono::milliseconds(0)), [gate = gate.get()] {
      // Asked again here, since the program's load may have committed or failed during the wait.
      if (gate->rule.end_page(Clock::now())) end_page_now(gate->view, gate->target);
    });
  }
  return TRUE;
}

void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
  auto gate = lock_state<Gate>(data);
  if (!gate || event != WEBKIT_LOAD_COMMITTED) return;
  const char* uri = webkit_web_view_get_uri(view);
  gate->rule.committed(uri ? uri : "");
}

gboolean on_load_failed(WebKitWebView*, WebKitLoadEvent, char*, GError* error, gpointer data) {
  auto gate = lock_state<Gate>(data);
  // A load that another replaced, or that a decision stopped, is not the
  // end of the program's.
  const bool replaced =
      g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
      error->domain == WEBKIT_POLICY_ERROR;
  if (gate && !replaced) gate->rule.failed();
  // FALSE lets other handlers and WebKit's own error handling follow.
  return FALSE;
}

// Creates the gate on first use and connects the handlers only then, so repeated calls do not
// connect them twice.
Gate& gate_of(WebKitWebView* view) {
  if (Gate* gate = owned<Gate>(view, navigation_key)) return *gate;
  auto gate = own_by(view, navigation_key, std::make_shared<Gate>(view));
  connect_weak(view, "decide-policy", on_policy, gate);
  connect_weak(view, "load-changed", on_load_changed, gate);
  connect_weak(view, "load-failed", on_load_failed, gate);
  return *gate;
}

}  // namespace

// Called for the side effect alone: the gate's policy handler takes its place in the order of
// connection now, not at the first program navigation.
void attach_program_navigation(WebKitWebView* view) { gate_of(view); }

void begin_program_navigation(WebKitWebView* view, const std::string& address,
                              const std::string& target) {
  Gate& gate = gate_of(view);
  gate.target = target;
  // A countdown left from an earlier navigation would otherwise end the page on behalf of this
  // one.
  gate.end_soon.stop();
  gate.rule.begin(address, Clock::now());
}

}  // namespace shell::gtk
