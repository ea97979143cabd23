/*
 * Sorts a view's navigations by address: one that parses and that the engine may show goes on as
 * usual, any other is dropped and answered with a notice of six seconds.
 */
#include "gtk_navigation_guard.hpp"

#include <string>

#include "gtk_behaviour_state.hpp"
#include "gtk_blank_window.hpp"
#include "gtk_notice.hpp"
#include "shell/behaviour_texts.hpp"
#include "shell/shown_addresses.hpp"
#include "shell/url.hpp"

namespace shell::gtk {

namespace {

using namespace std::chrono_literals;

gboolean on_policy(WebKitWebView* view, WebKitPolicyDecision* decision,
                   WebKitPolicyDecisionType type, gpointer) {
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return FALSE;
  return guarded<gboolean>(FALSE, [&]() -> gboolean {
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
        WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    const auto url = uri ? Url::parse(uri) : std::nullopt;
    // FALSE leaves the decision to the handlers connected later and to WebKit's default. A null
    // address or one that does not parse never gets here and is refused below.
    if (url && engine_may_show(*url)) return FALSE;
    webkit_policy_decision_ignore(decision);
    show_notice(view, unopened_address_text(uri ? uri : ""), 6s);
    close_if_blank(view);
    return TRUE;
  });
}

}  // namespace

void attach_navigation_guard(WebKitWebView* view) {
  g_signal_connect(view, "decide-policy", G_CALLBACK(on_policy), nullptr);
}

}  // namespace shell::gtk
