/*
 * Carries command calls from a page's relay script to the command bridge, and the answers back.
 * make_content_manager injects the scripts and registers the message handler, and
 * identify_to_relay gives the relay its window's token. Each message then goes through on_message
 * to dispatch, which finds the window by that token and hands the bridge a call with a reply to
 * use now or later. begin_document and end_document tell the bridge which document's calls still
 * count.
 */
#include "gtk_bridge.hpp"

#include <jsc/jsc.h>

#include <cstdint>
#include <random>

#include "gtk_bridge_scripts.hpp"
#include "gtk_own_world.hpp"
#include "gtk_page_operations.hpp"
#include "gtk_signal.hpp"
#include "shell/command_bridge.hpp"
#include "shell/local_origin.hpp"
#include "shell/page_pattern.hpp"

namespace shell::gtk {

namespace {

std::string make_token() {
  std::random_device device;
  std::string token;
  static constexpr char digits[] = "0123456789abcdef";
  // 32 hexadecimal digits of four bits each make 128 bits.
  for (int i = 0; i < 32; ++i) token += digits[device() % 16];
  return token;
}

// Runs in the bridge's own script world, apart from the page's scripts. Without a callback,
// neither a result nor a script error comes back.
void evaluate_in_relay(WebKitWebView* view, const std::string& script) {
  const std::string world(bridge_world);
  webkit_web_view_evaluate_javascript(view, script.c_str(), static_cast<gssize>(script.size()),
                                      world.c_str(), nullptr, nullptr, nullptr, nullptr);
}

// JSON quoting makes the text a complete JavaScript literal: a"b becomes "a\"b". Invalid UTF-8 is
// replaced, where the default handler would throw.
std::string js_string(const std::string& text) {
  return Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string relay_script() {
  std::string script(relay_script_template);
  // Fills the first occurrence only. A name absent from the template makes replace throw, so the
  // template and these names must change together.
  const auto fill = [&](std::string_view name, const std::string& value) {
    script.replace(script.find(name), name.size(), value);
  };
  fill("LIMIT", std::to_string(call_size_limit));
  fill("TOO_LARGE", js_string(call_too_large()));
  return script;
}

std::shared_ptr<detail::WindowState> window_with_token(detail::AppState& app,
                                                       std::string_view token) {
  // A window not yet identified has an empty token, which a message without one would otherwise
  // match.
  if (token.empty()) return nullptr;
  for (const auto& [label, window] : app.windows)
    if (window->bridge_token == token && window->web_view) return window;
  return nullptr;
}

// The token outlives the page it was handed to; only a local page may
// still use it.
bool shows_local_page(const detail::WindowState& window) {
  // Judges by the address kept on the native side, not by the one the message gives.
  return is_local(window.committed_address);
}

// One member of the relay's message, or null.
ObjectPtr<JSCValue> member(JSCValue* message, const char* name) {
  return ObjectPtr<JSCValue>(jsc_value_object_get_property(message, name));
}

std::optional<std::string> string_member(JSCValue* message, const char* name) {
  const auto value = member(message, name);
  if (!value || !jsc_value_is_string(value.get())) return std::nullopt;
  return std::string(CharPtr(jsc_value_to_string(value.get())).get());
}

// The page numbers its calls 1, 2, …; a number the page could not have
// written comes back as null.
Json id_member(JSCValue* message) {
  const auto value = member(message, "id");
  if (!value || !jsc_value_is_number(value.get())) return nullptr;
  const double number = jsc_value_to_double(value.get());
  // The range is tested before the cast, because converting a double that does not fit is
  // undefined; NaN fails the range too. 3.0 gives 3, while 3.5 is cut to 3, differs and gives
  // null. The upper bound is the largest integer JavaScript holds exactly, 2^53 - 1.
  if (number >= 0 && number <= 9007199254740991.0 &&
      number == static_cast<double>(static_cast<std::int64_t>(number)))
    return static_cast<std::int64_t>(number);
  return nullptr;
}

struct UserScriptUnref {
  void operator()(WebKitUserScript* script) const { webkit_user_script_unref(script); }
};
using UserScriptPtr = std::unique_ptr<WebKitUserScript, UserScriptUnref>;

struct ReplyUnref {
  void operator()(WebKitScriptMessageReply* reply) const {
    webkit_script_message_reply_unref(reply);
  }
};
using ReplyPtr = std::unique_ptr<WebKitScriptMessageReply, ReplyUnref>;

// The engine's reply to one message, held until the answer goes: it reaches
// only the document that sent the message. Dropped unanswered, the engine
// gives that document an empty reply, which the relay ignores.
struct PageReply {
  ReplyPtr reply;
  ObjectPtr<JSCContext> context;
};

Reply reply_to(JSCValue* message, WebKitScriptMessageReply* reply) {
  // The handler only borrows the reply and the context, so references are taken for an answer that
  // may come after it returns. The shared pointer lets the callback be copied although the reply
  // inside cannot be.
  auto page = std::make_shared<PageReply>(PageReply{
      ReplyPtr(webkit_script_message_reply_ref(reply)), share(jsc_value_get_context(message))});
  return [page](const std::string& text) {
    // The first answer wins: sending it empties the reply, so a second call does nothing.
    if (!page->reply) return;
    const ObjectPtr<JSCValue> value(jsc_value_new_string(page->context.get(), text.c_str()));
    webkit_script_message_reply_return_value(page->reply.get(), value.get());
    page->reply.reset();
    page->context.reset();
  };
}

// One relay message {token, page, id, request}: the window its token names
// asks the bridge, which answers now or later.
void dispatch(detail::AppState& app, JSCValue* message, WebKitScriptMessageReply* reply) {
  if (!jsc_value_is_object(message)) {
    webkit_script_message_reply_return_error_message(reply, call_unreadable().c_str());
    return;
  }
  // Only a relay that the native side identified names a window.
  const auto token = string_member(message, "token");
  // A missing token becomes an empty one, which is refused.
  const auto window = window_with_token(app, token.value_or(""));
  if (!window || !shows_local_page(*window)) {
    webkit_script_message_reply_return_error_message(reply, call_from_no_window().c_str());
    return;
  }
  const auto request = string_member(message, "request");
  // The labels come from the window that was found, not from the message. The request is a view
  // into the local string above, valid only until this function returns; a missing request is
  // passed as empty.
  const Incoming call{
      .document = window->document,
      .caller = {window->label, window->label, string_member(message, "page").value_or("")},
      .id = id_member(message),
      .request = request ? std::string_view(*request) : std::string_view(),
  };
  // Weak, so that a call still waiting does not keep a closed window's state alive; the operation
  // checks again when it runs.
  const std::weak_ptr<detail::WindowState> asking = window;
  app.bridge->handle(
      call,
      [&app, asking](std::string_view operation, const Json& args) -> Result<Json> {
        const auto still_open = asking.lock();
        if (!still_open || !still_open->window) return Error{"the window is closed"};
        return run_page_operation(app, *still_open, operation, args);
      },
      reply_to(message, reply));
}

gboolean on_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                    gpointer data) {
  // Gives nothing once the application state is gone, as the signal holds it only weakly.
  const auto app = lock_state<detail::AppState>(data);
  if (!app || !app->bridge) return true;
  // The bridge answers every call; what fails here, before it, is answered
  // in the engine's own way, and nothing crosses into the engine.
  try {
    dispatch(*app, message, reply);
  } catch (const std::exception& e) {
    webkit_script_message_reply_return_error_message(reply, e.what());
  }
  return true;
}

// A null world means the page's own world, and a null allow list means every address.
void add_script(WebKitUserContentManager* manager, std::string_view source,
                WebKitUserContentInjectedFrames frames, const char* world,
                const char* const* allow_list) {
  const std::string text(source);
  const UserScriptPtr script(
      world ? webkit_user_script_new_for_world(text.c_str(), frames,
                                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, world,
                                               allow_list, nullptr)
            : webkit_user_script_new(text.c_str(), frames,
                                     WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow_list,
                                     nullptr));
  // The manager takes its own reference; the one held here is dropped on return.
  webkit_user_content_manager_add_script(manager, script.get());
}

}  // namespace

ObjectPtr<WebKitUserContentManager> make_content_manager(detail::AppState& app,
                                                         const std::optional<std::string>& script) {
  ObjectPtr<WebKitUserContentManager> manager(webkit_user_content_manager_new());
  // This one goes into every frame and the page's own world, while the relay below is limited to
  // the top frame of local pages.
  add_script(manager.get(), page_object_script, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES, nullptr,
             nullptr);
  if (script)
    add_script(manager.get(), *script, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME, nullptr, nullptr);

  // The result is used unchecked, so local_origin must be an address that parses.
  const std::string local_pages = pages_pattern(Origin::of(*Url::parse(local_origin)));
  const char* const allow_list[] = {local_pages.c_str(), nullptr};
  const std::string world(bridge_world);
  add_script(manager.get(), relay_script(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME, world.c_str(),
             allow_list);
  add_script(manager.get(), "", WEBKIT_USER_CONTENT_INJECT_TOP_FRAME, own_world, nullptr);

  const std::string handler(bridge_handler);
  // Registered for the bridge's world alone, so the page's own scripts do not see the handler. The
  // signal's detail after "::" must be this same name.
  webkit_user_content_manager_register_script_message_handler_with_reply(
      manager.get(), handler.c_str(), world.c_str());
  connect_weak(manager.get(), ("script-message-with-reply-received::" + handler).c_str(),
               on_message, app.shared_from_this());
  app.content_managers.push_back(share(manager.get()));
  return manager;
}

void begin_document(detail::AppState& app, detail::WindowState& window) {
  // The old document has to end before the number is replaced, since the bridge knows it by that
  // number alone.
  end_document(app, window);
  window.document = app.next_document++;
}

void end_document(detail::AppState& app, detail::WindowState& window) {
  if (app.bridge) app.bridge->end_document(window.document);
}

void identify_to_relay(detail::WindowState& window) {
  if (!window.web_view) return;
  // The engine gives null before any address is loaded; the empty text then has no local origin
  // and the function leaves.
  const char* uri = webkit_web_view_get_uri(window.web_view);
  const auto url = Url::parse(uri ? uri : "");
  if (!url || !is_local(*url)) return;
  // Made once and kept, so later documents in the same window are given the same token.
  if (window.bridge_token.empty()) window.bridge_token = make_token();
  // The ?. makes this do nothing where the relay is not present, and such a document stays
  // unidentified until a later call.
  evaluate_in_relay(window.web_view,
                    "globalThis.shellRelay?.identify(" + js_string(window.bridge_token) + ")");
}

}  // namespace shell::gtk
