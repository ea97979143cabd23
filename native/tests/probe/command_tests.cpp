// `testar_servidor` as the page calls it: decoding, the probe, the answer.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "checks_on_loop.hpp"
#include "commands.hpp"
#include "loopback_socket.hpp"
#include "proxy_variables.hpp"
#include "scripted_server.hpp"

namespace orvane {
namespace {

struct Answer {
  bool success;
  std::string json_text;  // as the bridge sends it to the page
};

// The placeholders {port} and {refused} in `args_text` become the ports of a
// server that answers and of one that refuses.
class TestarServidor : public ::testing::Test {
 protected:
  Answer call(std::string args_text) {
    replace(args_text, "{port}", std::to_string(server_.port()));
    replace(args_text, "{refused}", std::to_string(harness::local_port(refused_)));
    std::optional<Answer> answer;
    shell::Responder responder([&answer](bool success, std::string json_text) {
      // A command answers once; a second answer would otherwise replace the first unnoticed.
      EXPECT_FALSE(answer) << "answered twice";
      answer = Answer{success, std::move(json_text)};
    });
    shell::Call call{.command = "testar_servidor",
                     .args = shell::Json::parse(args_text),
                     .caller = {.window_label = "principal",
                                .webview_label = "principal",
                                .page_address = "http://orvane.localhost/index.html"},
                     .responder = responder,
                     .loop = &harness::test_loop(),
                     .pending = nullptr};
    // True says that the command's name was known and handled, not that it succeeded; the refusals
    // below expect it too.
    EXPECT_TRUE(handle_command(call));
    // A call that is not answered at once leaves what answers it later.
    if (!answer && call.pending) harness::turn_loop_until([&] { return answer.has_value(); });
    if (!answer) {
      ADD_FAILURE() << "not answered";
      return {};
    }
    return *answer;
  }

  // Replaces the first occurrence only, and leaves a text without the placeholder as it is, so
  // each call can try both placeholders.
  static void replace(std::string& text, std::string_view placeholder, const std::string& value) {
    if (const auto at = text.find(placeholder); at != std::string::npos) {
      text.replace(at, placeholder.size(), value);
    }
  }

  harness::ProxyVariables direct_;
  // Gives the same answer to whatever is asked; the `papel` in its body is what the successful
  // test expects to find in the command's answer.
  harness::ScriptedServer server_{[](const harness::Request&) {
    return harness::respond("200 OK", "Content-Type: application/json\r\n",
                            R"({"papel":"playout"})");
  }};
  // A member, so that the port stays bound to this fixture for the whole test and another program
  // cannot start answering on it.
  harness::Socket refused_ = harness::bind_loopback_port();
};

TEST_F(TestarServidor, WithoutEnderecoIsRefusedByTheDecoder) {
  // The key must match exactly: an object without it, one with a capital letter and one with a
  // cedilla are all refused as missing the key.
  for (const auto args :
       {"{}", R"({"Endereco":"127.0.0.1:{port}"})", R"({"endereço":"127.0.0.1:{port}"})"}) {
    const Answer answer = call(args);
    EXPECT_FALSE(answer.success) << args;
    EXPECT_EQ(answer.json_text,
              "\"invalid args `endereco` for command `testar_servidor`: "
              "command testar_servidor missing required key endereco\"")
        << args;
  }
  // Two of the three texts carry the live server's port, so an empty list shows that the refusal
  // came before a request was made.
  EXPECT_TRUE(server_.requests().empty());
}

// A number is not turned into text: 8080 is refused with the JSON library's own type error after
// the command's usual opening words.
TEST_F(TestarServidor, WithANumericEnderecoIsRefusedByTheDecoder) {
  const Answer answer = call(R"({"endereco":8080})");
  EXPECT_FALSE(answer.success);
  EXPECT_EQ(answer.json_text,
            "\"invalid args `endereco` for command `testar_servidor`: "
            "[json.exception.type_error.302] type must be string, but is number\"");
}

TEST_F(TestarServidor, IgnoresOtherKeys) {
  const Answer answer = call(R"({"apelido":"Estúdio 2","endereco":"127.0.0.1:{port}","x":[1]})");
  EXPECT_TRUE(answer.success);
  EXPECT_EQ(answer.json_text, R"({"base":"http://127.0.0.1:)" + std::to_string(server_.port()) +
                                  R"(","papel":"playout"})");
}

// The failure reaches the page as a JSON string, quotes included, and not as an object with a
// message field. The words for a refused connection come from the harness and the rest of the
// sentence is fixed here.
TEST_F(TestarServidor, RejectsWithTheProbesMessageAsABareString) {
  const Answer answer = call(R"({"endereco":"127.0.0.1:{refused}"})");
  EXPECT_FALSE(answer.success);
  EXPECT_EQ(answer.json_text,
            "\"O servidor não respondeu (io: " + harness::refused_connection_words() + ").\"");
}

// `esquecer_servidor` hands the base to the store of what pages kept and
// answers once the store is done, not before.
TEST(EsquecerServidor, ForgetsTheBaseItIsGivenAndAnswersWhenTheStoreIsDone) {
  // Stands in for the store of what pages kept: it records each base and holds on to `done`
  // instead of calling it, so the test decides when the store has finished.
  struct Store : shell::ServerData {
    std::vector<std::string> bases;
    std::function<void()> finish;
    void forget(std::string base, std::function<void()> done) override {
      bases.push_back(std::move(base));
      finish = std::move(done);
    }
  };
  struct Case {
    const char* args;
    std::vector<std::string> forgotten;
    // No value means that the call must be refused but its wording is not compared, as for a
    // `base` that is a number.
    std::optional<std::pair<bool, std::string>> answer;
  };
  const Case cases[] = {
      {R"({"base":"http://192.168.1.140:8080"})", {"http://192.168.1.140:8080"}, {{true, "null"}}},
      {R"({"endereco":"http://192.168.1.140:8080"})",
       {},
       {{false,
         "\"invalid args `base` for command `esquecer_servidor`: command esquecer_servidor "
         "missing required key base\""}}},
      {R"({"base":1})", {}, std::nullopt},
  };
  for (const auto& c : cases) {
    // A new store and a new answer for each case, so one case's base or reply cannot satisfy the
    // next.
    Store store;
    std::optional<std::pair<bool, std::string>> answer;
    shell::Responder responder(
        [&](bool success, std::string text) { answer = std::pair(success, std::move(text)); });
    shell::Call call{.command = "esquecer_servidor",
                     .args = shell::Json::parse(c.args),
                     .caller = {},
                     .responder = responder,
                     .loop = &harness::test_loop(),
                     .pending = nullptr,
                     .server_data = &store};
    EXPECT_TRUE(handle_command(call));
    // Compared in full, so a refused call must have left the store untouched and an accepted one
    // must have handed over its base once.
    EXPECT_EQ(store.bases, c.forgotten) << c.args;
    // Only a case that reached the store has a `finish` to call; calling the empty function of a
    // refused case would throw. Until it is called there must be no answer, and the call to it has
    // to bring one, since the checks below follow without turning the loop.
    if (!c.forgotten.empty()) {
      EXPECT_FALSE(answer) << "answered before the store was done";
      store.finish();
    }
    if (c.answer)
      EXPECT_EQ(answer, c.answer) << c.args;
    else
      EXPECT_TRUE(answer && !answer->first) << c.args;
  }
}

}  // namespace
}  // namespace orvane
