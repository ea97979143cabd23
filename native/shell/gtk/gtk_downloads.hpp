#pragma once
#include <webkit/webkit.h>

namespace shell::detail {
struct AppState;
}

namespace shell::gtk {

// Responses the engine cannot show become downloads instead of vanishing.
void attach_download_policy(WebKitWebView* view);

// Every download of the session is saved in the user's download folder under
// a name that overwrites nothing, and the window that started it (or, when
// that has closed, the active one) says where. Connects once per session,
// whatever the number of calls.
void attach_download_saving(detail::AppState& app, WebKitNetworkSession* session);

}  // namespace shell::gtk
