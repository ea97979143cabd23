#include "shell/bridge.hpp"

namespace shell {

void Responder::answer(bool success, const Json& value) {
  if (answered_) return;
  answered_ = true;
  // Invalid UTF-8 from a native source is replaced, never thrown over.
  send_(success, value.dump(-1, ' ', false, Json::error_handler_t::replace));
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
  try {
    return it->get<std::string>();
  } catch (const Json::exception& e) {
    return Error{prefix + e.what()};
  }
}

std::optional<Request> parse_request(std::string_view text) {
  Json request = Json::parse(text, nullptr, false);
  if (!request.is_object()) return std::nullopt;
  const auto id = request.find("id");
  const auto command = request.find("cmd");
  // The id goes back to the page in the answer, so it must be a plain value.
  if (id == request.end() || !id->is_number() || command == request.end() ||
      !command->is_string())
    return std::nullopt;
  Request call{std::move(*id), command->get<std::string>()};
  if (const auto args = request.find("args"); args != request.end()) call.args = std::move(*args);
  return call;
}

std::string command_not_found(std::string_view command) {
  return "Command " + std::string(command) + " not found";
}

std::string command_not_allowed(std::string_view command) {
  return "Command " + std::string(command) + " not allowed by ACL";
}

}  // namespace shell
