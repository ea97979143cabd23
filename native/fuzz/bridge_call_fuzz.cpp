// Any text a relay can hand over, from a local page or a server's: the
// bridge answers it exactly once, at once, with JSON the page can read back,
// and only a local page's call of a declared command reaches the program.
#include <memory>
#include <string>
#include <vector>

#include "check.hpp"
#include "gtk_event_loop.hpp"
#include "shell/command_bridge.hpp"
#include "shell/local_origin.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks the page, the rest is the call's text.
  const bool local = (data[0] & 1) != 0;
  const auto text = fuzz::text_of(data + 1, size - 1);

  // Handlers here answer at once: the loop is there, and never turned.
  shell::gtk::GlibEventLoop loop;
  // A command that answers, one that throws, and one that answers nothing.
  static const shell::Permissions permissions(
      {{.permission_sets = {"teste:comandos"},
        .windows = {"principal"},
        .webviews = {},
        .local_only = true}},
      {{"eco", "teste:comandos"}, {"falha", "teste:comandos"}, {"mudo", "teste:comandos"}});
  int commands_run = 0;
  shell::CommandBridge bridge(
      permissions,
      [&](shell::Call& call) {
        ++commands_run;
        fuzz::require(call.command == "eco" || call.command == "falha" || call.command == "mudo",
                      "only a declared command reaches the program");
        if (call.command == "eco") call.responder.resolve(call.args);
        if (call.command == "falha") throw std::runtime_error("falhou");
        return call.command == "eco" || call.command == "mudo";
      },
      loop);

  int answers = 0;
  std::string answer;
  const shell::Incoming call{
      1,
      {"principal", "principal",
       local ? std::string(shell::local_origin) + "/index.html" : "http://x/"},
      7,
      text};
  bridge.handle(
      call,
      [](std::string_view, const shell::Json&) -> shell::Result<shell::Json> {
        return shell::Json(1);
      },
      [&](std::string sent) {
        ++answers;
        answer = std::move(sent);
      });
  fuzz::require(answers == 1, "a call is answered once, at once");
  fuzz::require(bridge.calls_in_flight() == 0, "nothing waits");
  fuzz::require(local || commands_run == 0, "a server page reaches no command");

  const auto read_back = shell::Json::parse(answer, nullptr, false);
  fuzz::require(read_back.is_object() && read_back.size() == 3, "the answer is {id, ok, value}");
  fuzz::require(read_back["id"] == 7, "the answer names the call");
  fuzz::require(read_back["ok"].is_boolean(), "ok is true or false");
  fuzz::require(read_back["ok"] == false || local, "a server page gets only refusals");
  fuzz::require(read_back["ok"] == true || read_back["value"].is_string(),
                "an error is a bare string");
  return 0;
}
