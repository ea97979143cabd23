/*
 * Reads a page's calls and carries the answer of each back to it. parse_request turns the text
 * into a Request, a handler reads its arguments through Call::string_argument, and a Responder
 * sends the result. Copies of a Responder share one State, which lets a single answer through.
 * When the last copy goes without having answered, the State sends a failure itself, so the page
 * is not left waiting.
 */
#include "shell/bridge.hpp"

namespace shell {

// Not copyable, since a second State would send an answer of its own when destroyed.
struct Responder::State {
  Send send;
  std::string command;
  bool answered = false;

  State(Send s, std::string c) : send(std::move(s)), command(std::move(c)) {}
  State(const State&) = delete;
  State& operator=(const State&) = delete;
  ~State() {
    if (answered) return;
    // A destructor throws nothing: a page that cannot be told is not told.
    try {
      send(false, Json(command_gave_no_answer(command)).dump());
    } catch (...) {
    }
  }
};

Responder::Responder(Send send, std::string command)
    : state_(std::make_shared<State>(std::move(send), std::move(command))) {}

bool Responder::answered() const { return state_->answered; }

void Responder::answer(bool success, const Json& value) {
  if (state_->answered) return;
  // Set before sending: an answer given from inside `send` is then ignored, and the destructor
  // does not send a second one if `send` throws.
  state_->answered = true;
  // Invalid UTF-8 from a native source is replaced, never thrown over.
  state_->send(success, value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

Result<std::string> Call::string_argument(std::string_view key) const {
  const std::string prefix =
      "invalid args `" + std::string(key) + "` for command `" + command + "`: ";
  const auto missing = [&] {
    return Error{prefix + "command " + command + " missing required key " + std::string(key)};
  };
  if (!args.is_object()) return missing();
  const auto it = args.find(key);
  if (it == args.end()) return missing();
  // get throws when the value is not a string; the library's message goes into the Error behind
  // the same prefix.
  try {
    return it->get<std::string>();
  } catch (const Json::exception& e) {
    return Error{prefix + e.what()};
  }
}

std::optional<Request> parse_request(std::string_view text) {
  // With exceptions off, malformed text gives a discarded value, which is no object, so the next
  // test covers both bad JSON and JSON of another kind.
  Json request = Json::parse(text, nullptr, false);
  if (!request.is_object()) return std::nullopt;
  const auto id = request.find("id");
  const auto command = request.find("cmd");
  // The id goes back to the page in the answer, so it must be a plain value.
  if (id == request.end() || !id->is_number() || command == request.end() || !command->is_string())
    return std::nullopt;
  Request call{std::move(*id), command->get<std::string>()};
  // "args" may be absent; string_argument then reports the key as missing.
  if (const auto args = request.find("args"); args != request.end()) call.args = std::move(*args);
  return call;
}

std::string command_not_found(std::string_view command) {
  return "Command " + std::string(command) + " not found";
}

std::string command_not_allowed(std::string_view command) {
  return "Command " + std::string(command) + " not allowed by ACL";
}

std::string command_gave_no_answer(std::string_view command) {
  return "Command " + std::string(command) + " gave no answer";
}

std::string command_failed(std::string_view command, std::string_view reason) {
  return "Command " + std::string(command) + " failed: " + std::string(reason);
}

}  // namespace shell
