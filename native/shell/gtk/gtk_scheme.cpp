#include "gtk_scheme.hpp"

#include <libsoup/soup.h>

#include "gtk_state.hpp"
#include "shell/assets.hpp"
#include "shell/barrier.hpp"
#include "shell/local_origin.hpp"

namespace shell::gtk {

namespace {

void finish_with_error(WebKitURISchemeRequest* request, GIOErrorEnum code, const char* message) {
  const ErrorPtr error(g_error_new_literal(G_IO_ERROR, code, message));
  webkit_uri_scheme_request_finish_error(request, error.get());
}

void respond(WebKitURISchemeRequest* request, const detail::AppState& state) {
  const auto url = Url::parse(webkit_uri_scheme_request_get_uri(request));
  // The scheme is the shell's, but only its one host and port are the local
  // origin.
  if (!url || !is_local(*url))
    return finish_with_error(request, G_IO_ERROR_NOT_FOUND, "unknown host");

  const AssetAnswer asset = answer_asset(state.config.assets, url->path(), local_origin);
  const auto size = static_cast<gint64>(asset.body.size());
  const BytesPtr bytes(g_bytes_new(asset.body.data(), asset.body.size()));
  ObjectPtr<GInputStream> stream(g_memory_input_stream_new_from_bytes(bytes.get()));

  ObjectPtr<WebKitURISchemeResponse> response(webkit_uri_scheme_response_new(stream.get(), size));
  webkit_uri_scheme_response_set_status(response.get(), static_cast<guint>(asset.status), nullptr);
  webkit_uri_scheme_response_set_content_type(response.get(), asset.content_type.c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  for (const auto& [name, value] : asset.headers)
    soup_message_headers_append(headers, name.c_str(), value.c_str());
  webkit_uri_scheme_response_set_http_headers(response.get(), headers);  // takes the headers
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

// A request left unfinished would keep its page loading for good.
void answer(WebKitURISchemeRequest* request, gpointer data) {
  const auto& state = *static_cast<const detail::AppState*>(data);
  if (!guarded(false, [&] {
        respond(request, state);
        return true;
      }))
    finish_with_error(request, G_IO_ERROR_FAILED, "the asset could not be answered");
}

}  // namespace

void register_local_scheme(detail::AppState& state) {
  const std::string scheme(local_scheme);
  WebKitWebContext* context = state.web_context.get();
  webkit_web_context_register_uri_scheme(context, scheme.c_str(), answer, &state, nullptr);

  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  // Secure: the start page is a secure context and its storage persists.
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
  // Display-isolated: only pages of this scheme may load, embed, fetch or
  // navigate to it, so no server page can reach or pose as the local origin.
  webkit_security_manager_register_uri_scheme_as_display_isolated(security, scheme.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
}

}  // namespace shell::gtk
