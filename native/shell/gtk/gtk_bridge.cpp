#include "gtk_bridge.hpp"

#include <jsc/jsc.h>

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

std::string answer_text(const Json& id, bool success, const std::string& value_json) {
  return R"({"id":)" + id.dump() + R"(,"ok":)" + (success ? "true" : "false") + R"(,"value":)" +
         value_json + "}";
}

// One call from the relay of this window's local page, answered before return.
std::string dispatch(detail::WindowState& window, detail::AppState& app, const std::string& text) {
  if (text.size() > message_limit) return {};
  const Json message = Json::parse(text, nullptr, false);
  if (!message.is_object() || message.value("token", "") != window.bridge_token) return {};
  const Json request = Json::parse(message.value("request", ""), nullptr, false);
  if (!request.is_object() || !request.contains("id") || !request["cmd"].is_string()) return {};

  const Json id = request["id"];
  const std::string command = request["cmd"];
  std::string answer;
  Responder responder([&](bool success, std::string value) {
    answer = answer_text(id, success, value);
  });
  const Caller caller{window.label, window.label, message.value("page", "")};

  if (app.permissions.decide(command, caller) == Decision::refused) {
    responder.reject(command_not_allowed(command));
  } else if (is_page_operation(command)) {
    auto result = run_page_operation(app, window, command, request.value("args", Json::object()));
    if (result) responder.resolve(result.value());
    else responder.reject(result.error().message);
  } else {
    Call call{command, request.value("args", Json::object()), caller, responder};
    const bool taken = app.command_handler && app.command_handler(call);
    if (!taken) responder.reject(command_not_found(command));
    else if (!responder.answered()) responder.reject("Command " + command + " gave no answer");
  }
  return answer;
}

gboolean on_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                    gpointer data) {
  const auto window = static_cast<std::weak_ptr<detail::WindowState>*>(data)->lock();
  const auto app = window ? window->app.lock() : nullptr;
  std::string answer;
  if (app && jsc_value_is_string(value)) {
    const CharPtr text(jsc_value_to_string(value));
    // No exception may cross into the engine.
    try {
      answer = dispatch(*window, *app, text.get());
    } catch (const std::exception& e) {
      answer.clear();
    }
  }
  if (answer.empty()) {
    webkit_script_message_reply_return_error_message(reply, "refused");
  } else {
    ObjectPtr<JSCValue> reply_value(jsc_value_new_string(jsc_value_get_context(value), answer.c_str()));
    webkit_script_message_reply_return_value(reply, reply_value.get());
  }
  return TRUE;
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

ObjectPtr<WebKitUserContentManager> make_content_manager(
    const std::shared_ptr<detail::WindowState>& window, const std::optional<std::string>& script) {
  ObjectPtr<WebKitUserContentManager> manager(webkit_user_content_manager_new());
  window->bridge_token = make_token();

  add_script(manager.get(), page_object_script, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES, nullptr,
             nullptr);
  if (script)
    add_script(manager.get(), *script, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME, nullptr, nullptr);

  std::string relay(relay_script);
  relay.replace(relay.find("@TOKEN@"), 7, window->bridge_token);
  const std::string local_pages = std::string(local_origin) + "/*";
  const char* const allow_list[] = {local_pages.c_str(), nullptr};
  const std::string world(bridge_world);
  add_script(manager.get(), relay, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME, world.c_str(), allow_list);

  const std::string handler(bridge_handler);
  webkit_user_content_manager_register_script_message_handler_with_reply(
      manager.get(), handler.c_str(), world.c_str());
  g_signal_connect_data(manager.get(), ("script-message-with-reply-received::" + handler).c_str(),
                        G_CALLBACK(on_message), new std::weak_ptr<detail::WindowState>(window),
                        [](gpointer data, GClosure*) {
                          delete static_cast<std::weak_ptr<detail::WindowState>*>(data);
                        },
                        GConnectFlags{});
  return manager;
}

}  // namespace shell::gtk
