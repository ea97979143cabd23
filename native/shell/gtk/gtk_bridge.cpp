#include "gtk_bridge.hpp"

#include <jsc/jsc.h>

#include <cstring>
#include <random>

#include "gtk_bridge_scripts.hpp"
#include "gtk_page_operations.hpp"
#include "shell/bridge.hpp"
#include "shell/local_origin.hpp"

namespace shell::gtk {

namespace {

constexpr std::size_t message_limit = (1u << 20) + 4096;

std::string make_token() {
  std::random_device device;
  std::string token;
  static constexpr char digits[] = "0123456789abcdef";
  for (int i = 0; i < 32; ++i) token += digits[device() % 16];
  return token;
}

void evaluate_in_relay(WebKitWebView* view, const std::string& script) {
  const std::string world(bridge_world);
  webkit_web_view_evaluate_javascript(view, script.c_str(), static_cast<gssize>(script.size()),
                                      world.c_str(), nullptr, nullptr, nullptr, nullptr);
}

std::string js_string(const std::string& text) {
  return Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::shared_ptr<detail::WindowState> window_with_token(detail::AppState& app,
                                                       std::string_view token) {
  if (token.empty()) return nullptr;
  for (const auto& [label, window] : app.windows)
    if (window->bridge_token == token && window->web_view) return window;
  return nullptr;
}

std::string answer_text(const Json& id, bool success, const std::string& value_json) {
  return R"({"id":)" + id.dump() + R"(,"ok":)" + (success ? "true" : "false") + R"(,"value":)" +
         value_json + "}";
}

std::string answer(detail::AppState& app, detail::WindowState& window, const Request& request,
                   const std::string& page) {
  const Json& id = request.id;
  const std::string& command = request.command;
  const Json& args = request.args;
  std::string text;
  Responder responder([&](bool success, std::string value) {
    text = answer_text(id, success, value);
  });
  const Caller caller{window.label, window.label, page};

  if (app.permissions.decide(command, caller) == Decision::refused) {
    responder.reject(command_not_allowed(command));
  } else if (is_page_operation(command)) {
    auto result = run_page_operation(app, window, command, args);
    if (result) responder.resolve(result.value());
    else responder.reject(result.error().message);
  } else {
    Call call{command, args, caller, responder};
    const bool taken = app.command_handler && app.command_handler(call);
    if (!taken) responder.reject(command_not_found(command));
    else if (!responder.answered()) responder.reject("Command " + command + " gave no answer");
  }
  return text;
}

// One string member of the relay's message, or null.
CharPtr string_member(JSCValue* message, const char* name) {
  const ObjectPtr<JSCValue> member(jsc_value_object_get_property(message, name));
  if (!member || !jsc_value_is_string(member.get())) return nullptr;
  return CharPtr(jsc_value_to_string(member.get()));
}

// The answer to one relay message {token, page, request}, or nothing for a
// message that names no window or carries no call.
std::optional<std::string> dispatch(detail::AppState& app, JSCValue* message) {
  if (!jsc_value_is_object(message)) return std::nullopt;
  const CharPtr request_text = string_member(message, "request");
  if (!request_text || std::strlen(request_text.get()) > message_limit) return std::nullopt;
  // Only a relay that the native side identified names a window.
  const CharPtr token = string_member(message, "token");
  const auto window = window_with_token(app, token ? token.get() : "");
  if (!window) return std::nullopt;
  const auto request = parse_request(request_text.get());
  if (!request) return std::nullopt;
  const CharPtr page = string_member(message, "page");
  return answer(app, *window, *request, page ? page.get() : "");
}

gboolean on_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                    gpointer data) {
  const auto app = static_cast<std::weak_ptr<detail::AppState>*>(data)->lock();
  if (!app) return true;
  // No exception may cross into the engine; a malformed call gets no answer.
  try {
    if (const auto text = dispatch(*app, message)) {
      const ObjectPtr<JSCValue> value(
          jsc_value_new_string(jsc_value_get_context(message), text->c_str()));
      webkit_script_message_reply_return_value(reply, value.get());
    }
  } catch (const std::exception&) {
  }
  return true;
}

void add_script(WebKitUserContentManager* manager, std::string_view source,
                WebKitUserContentInjectedFrames frames, const char* world,
                const char* const* allow_list) {
  const std::string text(source);
  WebKitUserScript* script =
      world ? webkit_user_script_new_for_world(text.c_str(), frames,
                                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START,
                                               world, allow_list, nullptr)
            : webkit_user_script_new(text.c_str(), frames, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START,
                                     allow_list, nullptr);
  webkit_user_content_manager_add_script(manager, script);
  webkit_user_script_unref(script);
}

}  // namespace

ObjectPtr<WebKitUserContentManager> make_content_manager(detail::AppState& app,
                                                         const std::optional<std::string>& script) {
  ObjectPtr<WebKitUserContentManager> manager(webkit_user_content_manager_new());
  add_script(manager.get(), page_object_script, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES, nullptr,
             nullptr);
  if (script)
    add_script(manager.get(), *script, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME, nullptr, nullptr);

  const std::string local_pages = std::string(local_origin) + "/*";
  const char* const allow_list[] = {local_pages.c_str(), nullptr};
  const std::string world(bridge_world);
  add_script(manager.get(), relay_script, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME, world.c_str(),
             allow_list);

  const std::string handler(bridge_handler);
  webkit_user_content_manager_register_script_message_handler_with_reply(
      manager.get(), handler.c_str(), world.c_str());
  g_signal_connect_data(manager.get(), ("script-message-with-reply-received::" + handler).c_str(),
                        G_CALLBACK(on_message), new std::weak_ptr<detail::AppState>(app.weak_from_this()),
                        [](gpointer data, GClosure*) {
                          delete static_cast<std::weak_ptr<detail::AppState>*>(data);
                        },
                        GConnectFlags{});
  app.content_managers.push_back(share(manager.get()));
  return manager;
}

void identify_to_relay(detail::WindowState& window) {
  if (!window.web_view) return;
  const char* uri = webkit_web_view_get_uri(window.web_view);
  const auto url = Url::parse(uri ? uri : "");
  if (!url || !is_local(*url)) return;
  if (window.bridge_token.empty()) window.bridge_token = make_token();
  evaluate_in_relay(window.web_view, "globalThis.shellRelay?.identify(" +
                                         js_string(window.bridge_token) + ")");
}

}  // namespace shell::gtk
