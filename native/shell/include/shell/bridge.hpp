#pragma once
// The page-to-native command bridge: what a command handler receives and how
// it answers.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "shell/permissions.hpp"
#include "shell/result.hpp"

namespace shell {

// Ordered, so a value passed on keeps its members in the order they came.
using Json = nlohmann::ordered_json;

// Accepts exactly one answer. The bridge writes it as compact JSON text; an
// error value is usually a bare JSON string, which becomes the page's
// rejection value.
class Responder {
public:
  using Send = std::function<void(bool success, std::string json_text)>;
  explicit Responder(Send send) : send_(std::move(send)) {}
  Responder(const Responder&) = delete;
  Responder& operator=(const Responder&) = delete;

  void resolve(const Json& value) { answer(true, value); }
  void reject(const Json& value) { answer(false, value); }
  bool answered() const { return answered_; }

private:
  void answer(bool success, const Json& value);
  Send send_;
  bool answered_ = false;
};

struct Call {
  std::string command;
  Json args;
  Caller caller;
  Responder& responder;

  // The bridge's argument decoder: the string under `key`, or the error value
  // the page sees.
  Result<std::string> string_argument(std::string_view key) const;
};

// Returns whether it took the call; when it did, it has answered already.
using CommandHandler = std::function<bool(Call&)>;

std::string command_not_found(std::string_view command);
std::string command_not_allowed(std::string_view command);

}  // namespace shell
