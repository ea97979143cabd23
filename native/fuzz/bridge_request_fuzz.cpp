// Any text the relay can pass on as a call: read into a call or dropped, its
// argument decoded or refused with the decoder's text, and every answer is
// JSON the page can read back.
#include "check.hpp"
#include "shell/bridge.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto request = shell::parse_request(fuzz::text_of(data, size));
  if (!request) return 0;
  fuzz::require(request->id.is_number(), "a call's id is a number");

  std::string sent;
  int answers = 0;
  shell::Responder responder([&](bool, std::string text) {
    sent = std::move(text);
    ++answers;
  });
  const shell::Call call{request->command, request->args, {}, responder, nullptr, nullptr};
  const auto endereco = call.string_argument("endereco");
  const auto& args = request->args;
  const bool has_text =
      args.is_object() && args.contains("endereco") && args["endereco"].is_string();
  fuzz::require(endereco.ok() == has_text, "only a string under endereco decodes");
  if (endereco.ok()) {
    fuzz::require(endereco.value() == args["endereco"].get<std::string>(),
                  "the text comes unchanged");
    responder.resolve(endereco.value());
  } else {
    const std::string prefix = "invalid args `endereco` for command `" + request->command + "`: ";
    fuzz::require(endereco.error().message.rfind(prefix, 0) == 0,
                  "a refusal names key and command");
    responder.reject(endereco.error().message);
  }
  responder.reject(shell::command_not_found(request->command));
  fuzz::require(answers == 1, "a call is answered once");

  const auto read_back = shell::Json::parse(sent, nullptr, false);
  fuzz::require(read_back.is_string(), "an answer is JSON text of a string");
  return 0;
}
