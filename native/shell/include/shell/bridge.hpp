#pragma once
// The page-to-native command bridge: what a command handler receives and how
// it answers, now or later.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "shell/event_loop.hpp"
#include "shell/permissions.hpp"
#include "shell/result.hpp"
#include "shell/stored_data.hpp"

namespace shell {

// Ordered, so a value passed on keeps its members in the order they came.
using Json = nlohmann::ordered_json;

// One call's answer. Copies stand for the same call, so a handler can keep
// one until a later event; the first answer counts and the rest are
// ignored. The bridge writes it as compact JSON text; an error value is
// usually a bare JSON string, which becomes the page's rejection value. A
// call whose every copy is dropped unanswered is rejected with
// command_gave_no_answer, so a page never waits for good.
class Responder {
 public:
  using Send = std::function<void(bool success, std::string json_text)>;
  explicit Responder(Send send, std::string command = {});

  void resolve(const Json& value) { answer(true, value); }
  void reject(const Json& value) { answer(false, value); }
  bool answered() const;

 private:
  struct State;
  void answer(bool success, const Json& value);
  std::shared_ptr<State> state_;
};

struct Call {
  std::string command;
  Json args;
  Caller caller;
  Responder responder;
  // The loop of the UI thread, where a handler that answers later waits.
  EventLoop* loop = nullptr;
  // Set by a handler that answers later: what will answer (a check in
  // flight). The bridge keeps it until the call is answered, and drops it
  // unanswered when the page that asked has gone.
  std::shared_ptr<void> pending;
  // What servers' pages stored; none where the backend keeps nothing.
  ServerData* server_data = nullptr;

  // The bridge's argument decoder: the string under `key`, or the error value
  // the page sees.
  Result<std::string> string_argument(std::string_view key) const;
};

// One call as the page object sends it: {"id":…,"cmd":"…","args":…}. The
// page object always numbers its calls; anything else (no object, no command
// name, an id that is not a number, text that is no JSON) is no call.
struct Request {
  Json id;
  std::string command;
  Json args = Json::object();
};
std::optional<Request> parse_request(std::string_view text);

// Returns whether it took the call; when it did, it has answered already or
// has set the call's `pending`.
using CommandHandler = std::function<bool(Call&)>;

std::string command_not_found(std::string_view command);
std::string command_not_allowed(std::string_view command);
std::string command_gave_no_answer(std::string_view command);
std::string command_failed(std::string_view command, std::string_view reason);

}  // namespace shell
