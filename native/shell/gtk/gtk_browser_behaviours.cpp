#include "gtk_browser_behaviours.hpp"

#include "gtk_context_menu.hpp"
#include "gtk_downloads.hpp"
#include "gtk_drop_guard.hpp"
#include "gtk_error_page.hpp"
#include "gtk_fullscreen.hpp"
#include "gtk_loading_sign.hpp"
#include "gtk_login.hpp"
#include "gtk_navigation_guard.hpp"
#include "gtk_notice.hpp"
#include "gtk_operator_input.hpp"
#include "gtk_permission_requests.hpp"
#include "gtk_print.hpp"
#include "gtk_program_navigation.hpp"
#include "gtk_recovery.hpp"
#include "gtk_script_dialogs.hpp"
#include "gtk_state.hpp"
#include "gtk_stored_data.hpp"
#include "gtk_watchdog.hpp"
#include "gtk_zoom.hpp"

namespace shell::gtk {

void attach_browser_behaviours(detail::AppState& app,
                               const std::shared_ptr<detail::WindowState>& window) {
  WebKitWebView* view = window->web_view;
  if (!view) return;
  add_notice_area(view);
  // First: a navigation it refuses reaches no other behaviour.
  attach_program_navigation(view);
  add_loading_sign(view);
  attach_script_dialogs(view);
  attach_login(view);
  attach_context_menu(view);
  // Before the guard, whose refusal ends the decision's handlers: the
  // recovery notes where a server's redirect led, refused or not.
  attach_recovery(view, app.config.info.colour);
  attach_navigation_guard(view);
  attach_drop_guard(view);
  attach_worker_reset(view);
  attach_error_page(view);
  attach_watchdog(view);
  follow_operator_input(view, app.operator_input);
  attach_download_policy(view);
  // Windows opened by pages share the session of the view that opened them.
  if (WebKitNetworkSession* session = webkit_web_view_get_network_session(view))
    attach_download_saving(app, session);
  else if (app.network_session)
    attach_download_saving(app, app.network_session.get());
  attach_permission_requests(view);
  attach_zoom(view);
  attach_print(view, app.operator_input);
  attach_fullscreen(view);
}

}  // namespace shell::gtk
