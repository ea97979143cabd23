/*
 * Denies a view's permission requests and answers its permission queries with "denied"; TRUE tells
 * WebKit that the matter is settled, so its own default handling does not follow.
 */
#include "gtk_permission_requests.hpp"

#include "gtk_signal.hpp"

namespace shell::gtk {

namespace {

gboolean on_request(WebKitWebView*, WebKitPermissionRequest* request, gpointer) {
  webkit_permission_request_deny(request);
  return TRUE;
}

gboolean on_query(WebKitWebView*, WebKitPermissionStateQuery* query, gpointer) {
  webkit_permission_state_query_finish(query, WEBKIT_PERMISSION_STATE_DENIED);
  return TRUE;
}

}  // namespace

void attach_permission_requests(WebKitWebView* view) {
  g_signal_connect(view, "permission-request", G_CALLBACK(behind_barrier<on_request>), nullptr);
  g_signal_connect(view, "query-permission-state", G_CALLBACK(behind_barrier<on_query>), nullptr);
}

}  // namespace shell::gtk
