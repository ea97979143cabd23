#include "gtk_error_page.hpp"

#include <string>

#include "gtk_signal.hpp"
#include "shell/error_page.hpp"
#include "shell/recovery_history.hpp"

namespace shell::gtk {

namespace {

// A load that was given up for another (a new navigation, a download, a
// refusal of the shell's) is no failure to show.
bool given_up(const GError* error) {
  return g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
         g_error_matches(error, WEBKIT_POLICY_ERROR,
                         WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE) ||
         g_error_matches(error, WEBKIT_MEDIA_ERROR, WEBKIT_MEDIA_ERROR_WILL_HANDLE_LOAD);
}

gboolean on_load_failed(WebKitWebView* view, WebKitLoadEvent, char* uri, GError* error, gpointer) {
  return guarded<gboolean>(FALSE, [&]() -> gboolean {
    if (!uri || !error || given_up(error)) return FALSE;
    const std::string html = render_error_page(uri);
    webkit_web_view_load_alternate_html(view, html.c_str(), recovery_page_uri(uri).c_str(),
                                        nullptr);
    return TRUE;
  });
}

}  // namespace

void attach_error_page(WebKitWebView* view) {
  g_signal_connect(view, "load-failed", G_CALLBACK(on_load_failed), nullptr);
}

}  // namespace shell::gtk
