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

std::string command_not_found(std::string_view command) {
  return "Command " + std::string(command) + " not found";
}

std::string command_not_allowed(std::string_view command) {
  return "Command " + std::string(command) + " not allowed by ACL";
}

}  // namespace shell
