/*
 * Answers WebKit's authenticate signal: a request that a user name and password can satisfy
 * becomes a question over the view, and others are cancelled at once. The signal handler returns
 * before the operator answers, so the question's callback holds the request and later
 * authenticates or cancels it. If the request is cancelled first, the question is withdrawn.
 */
#include "gtk_login.hpp"

#include <string>

#include "gtk_ptr.hpp"
#include "gtk_question.hpp"
#include "gtk_signal.hpp"
#include "shell/login_question.hpp"

namespace shell::gtk {

namespace {

bool asks_password(WebKitAuthenticationScheme scheme) {
  switch (scheme) {
    case WEBKIT_AUTHENTICATION_SCHEME_DEFAULT:
    case WEBKIT_AUTHENTICATION_SCHEME_HTTP_BASIC:
    case WEBKIT_AUTHENTICATION_SCHEME_HTTP_DIGEST:
    case WEBKIT_AUTHENTICATION_SCHEME_HTML_FORM:
    case WEBKIT_AUTHENTICATION_SCHEME_NTLM:
    case WEBKIT_AUTHENTICATION_SCHEME_NEGOTIATE:
      return true;
    // Client certificates and their PINs land here, and on_authenticate then cancels the request.
    default:
      return false;
  }
}

// Host "intranet" and port 8080 give "intranet:8080"; a null host gives ":8080", and a null realm
// becomes empty text.
LoginRequest request_of(WebKitAuthenticationRequest* request) {
  const char* host = webkit_authentication_request_get_host(request);
  const char* realm = webkit_authentication_request_get_realm(request);
  return {std::string(host ? host : "") + ":" +
              std::to_string(webkit_authentication_request_get_port(request)),
          realm ? realm : "", webkit_authentication_request_is_for_proxy(request) != FALSE,
          webkit_authentication_request_is_retry(request) != FALSE};
}

void on_cancelled(WebKitAuthenticationRequest*, gpointer view) {
  withdraw_question(static_cast<WebKitWebView*>(view));
}

gboolean on_authenticate(WebKitWebView* view, WebKitAuthenticationRequest* request, gpointer) {
  return guarded<gboolean>(FALSE, [&]() -> gboolean {
    if (!asks_password(webkit_authentication_request_get_scheme(request))) {
      webkit_authentication_request_cancel(request);
      return TRUE;
    }
    webkit_authentication_request_set_can_save_credentials(request, FALSE);
    // Copies of the callback share this one reference, which keeps the request alive until the
    // last copy is gone.
    const auto held = std::make_shared<ObjectPtr<WebKitAuthenticationRequest>>(share(request));
    // Gone with the view, whose question goes with it unanswered.
    const gulong cancelled = g_signal_connect_object(request, "cancelled", G_CALLBACK(on_cancelled),
                                                     view, static_cast<GConnectFlags>(0));
    const Question question{login_question_text(request_of(request)), std::string(login_accept),
                            std::string(login_refuse), std::nullopt};
    ask_login(view, question, {std::string(login_user_hint), std::string(login_password_hint)},
              [held, cancelled](bool yes, const std::string& user, const std::string& password) {
                WebKitAuthenticationRequest* asked = held->get();
                // Disconnected before either answer, so that a later "cancelled" cannot withdraw a
                // question already answered.
                g_signal_handler_disconnect(asked, cancelled);
                if (!yes) return webkit_authentication_request_cancel(asked);
                WebKitCredential* credential = webkit_credential_new(
                    user.c_str(), password.c_str(), WEBKIT_CREDENTIAL_PERSISTENCE_FOR_SESSION);
                webkit_authentication_request_authenticate(asked, credential);
                webkit_credential_free(credential);
              });
    // TRUE claims the request although no answer exists yet; FALSE would bring up WebKit's own
    // dialog.
    return TRUE;
  });
}

}  // namespace

void attach_login(WebKitWebView* view) {
  g_signal_connect(view, "authenticate", G_CALLBACK(on_authenticate), nullptr);
}

}  // namespace shell::gtk
