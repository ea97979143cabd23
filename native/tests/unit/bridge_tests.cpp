/*
 * Checks the parts that carry a call between the page and the program, each on its own.
 * parse_request turns the page's text into an id, a command and arguments; Call::string_argument
 * reads one argument or describes why it cannot; Responder writes the single answer as JSON. The
 * refusal sentences are compared literally, since the page receives them as its error values.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "shell/bridge.hpp"

namespace {

using shell::Json;

// What the bridge sent to the page, answer by answer.
struct Sent {
  // Declared before the responder and so destroyed after it: a responder dropped unanswered can
  // still send a rejection, which lands in this list.
  std::vector<std::pair<bool, std::string>> answers;
  // The callback holds this, so a copied or moved Sent would go on writing to the list of the
  // first one.
  shell::Responder responder{
      [this](bool success, std::string text) { answers.emplace_back(success, std::move(text)); }};
};

// Reads the argument "endereco" from a call with the given arguments. A failure comes back in the
// Result, so nothing is sent through the responder, and the loop is not needed.
shell::Result<std::string> endereco_of(const Json& args) {
  Sent sent;
  const shell::Call call{"testar_servidor", args, {}, sent.responder, nullptr, nullptr};
  return call.string_argument("endereco");
}

// The bridge's own start of the message; what follows it is the JSON reader's description of the
// wrong type.
constexpr const char* decoder_prefix = "invalid args `endereco` for command `testar_servidor`: ";

}  // namespace

TEST(Bridge, RefusalsNameTheCommandExactlyAsCalled) {
  const char* names[] = {"Produto", "produto ", "testar-servidor", "", "comando com espa\xC3\xA7o"};
  // The copy into a std::string lets "Command " + name join text. The empty name stays empty and
  // leaves two spaces: "Command  not found".
  for (const std::string name : names) {
    EXPECT_EQ(shell::command_not_found(name), "Command " + name + " not found");
    EXPECT_EQ(shell::command_not_allowed(name), "Command " + name + " not allowed by ACL");
  }
}

TEST(Bridge, ResponderAnswersOnceInCompactJson) {
  struct Case {
    bool success;
    Json value;
    const char* text;
  };
  // The text has no spaces between tokens. In the last row the byte FF, invalid in UTF-8, comes
  // out as EF BF BD, the replacement character; its literals are split because "b" would extend
  // the \xFF escape.
  const Case cases[] = {
      {true, "playout", "\"playout\""},
      {true, Json{{"base", "http://192.168.1.140:8080"}, {"papel", "playout"}},
       "{\"base\":\"http://192.168.1.140:8080\",\"papel\":\"playout\"}"},
      {true, Json::array({1, Json::object({{"a", nullptr}})}), "[1,{\"a\":null}]"},
      // An error is a bare string, so the page's rejection value is the text.
      {false, "O servidor n\xC3\xA3o respondeu (tempo esgotado).",
       "\"O servidor n\xC3\xA3o respondeu (tempo esgotado).\""},
      {false, "linha 1\nlinha \"2\"", "\"linha 1\\nlinha \\\"2\\\"\""},
      // Invalid UTF-8 is replaced rather than thrown over.
      {true,
       std::string("a\xFF"
                   "b"),
       "\"a\xEF\xBF\xBD"
       "b\""},
  };
  for (const auto& c : cases) {
    Sent sent;
    EXPECT_FALSE(sent.responder.answered());
    if (c.success)
      sent.responder.resolve(c.value);
    else
      sent.responder.reject(c.value);
    // Both later answers must vanish, whichever way the first one went, so the list still holds
    // one entry.
    sent.responder.resolve("segunda");
    sent.responder.reject("terceira");
    EXPECT_TRUE(sent.responder.answered());
    ASSERT_EQ(sent.answers.size(), 1u) << c.text;
    EXPECT_EQ(sent.answers[0].first, c.success) << c.text;
    EXPECT_EQ(sent.answers[0].second, c.text);
  }
}

TEST(Bridge, StringArgumentTakesTheKeyExactlyAndIgnoresOthers) {
  const auto plain = endereco_of({{"endereco", "192.168.1.140:8080"}});
  ASSERT_TRUE(plain) << plain.error().message;
  EXPECT_EQ(plain.value(), "192.168.1.140:8080");
  // An empty string is a value like any other: the key is present, so this succeeds and does not
  // count as missing.
  const auto with_others = endereco_of({{"apelido", "Estúdio"}, {"endereco", ""}, {"x", 1}});
  ASSERT_TRUE(with_others) << with_others.error().message;
  EXPECT_EQ(with_others.value(), "");
}

TEST(Bridge, StringArgumentWithoutTheKeyNamesKeyAndCommand) {
  const std::string missing =
      "invalid args `endereco` for command `testar_servidor`: command testar_servidor missing "
      "required key endereco";
  // Near misses first: another case, a cedilla, a trailing space. Then values that are not
  // objects, which must give the same message instead of an exception, even where the word itself
  // appears in them.
  const Json without_key[] = {
      Json::object(),
      {{"Endereco", "x"}},
      {{"endere\xC3\xA7o", "x"}},
      {{"endereco ", "x"}},
      // Arguments that are no object hold no key at all.
      nullptr,
      Json::array({"endereco"}),
      "endereco",
  };
  for (const auto& args : without_key) {
    const auto result = endereco_of(args);
    ASSERT_FALSE(result) << args.dump();
    EXPECT_EQ(result.error().message, missing) << args.dump();
  }
}

TEST(Bridge, StringArgumentOfAnotherTypeCarriesTheReadersDescription) {
  struct Case {
    Json value;
    const char* type;
  };
  // Integers and fractions share the name "number". A key that holds null is present with the
  // wrong type, which is a different error from a missing key.
  const Case cases[] = {
      {8080, "number"},
      {1.5, "number"},
      {true, "boolean"},
      {nullptr, "null"},
      {Json::array({"x"}), "array"},
      {Json::object({{"host", "x"}}), "object"},
  };
  for (const auto& c : cases) {
    const auto result = endereco_of({{"endereco", c.value}});
    ASSERT_FALSE(result) << c.type;
    const std::string& message = result.error().message;
    EXPECT_EQ(message.rfind(decoder_prefix, 0), 0u) << message;
    const std::string reason = message.substr(std::string(decoder_prefix).size());
    // Searched for rather than compared whole, because the JSON library puts its own error code
    // before this text.
    EXPECT_NE(reason.find(std::string("type must be string, but is ") + c.type), std::string::npos)
        << message;
  }
}

TEST(Bridge, RequestTextIsACallOnlyWithANumberedIdAndACommandName) {
  struct Call {
    const char* text;
    const char* command;
    Json args;
  };
  // The last row is the loosest text that still counts: spaces around it, keys in another order,
  // an extra key, a negative fractional id and an empty command name.
  const Call calls[] = {
      {R"({"id":1,"cmd":"produto","args":{}})", "produto", Json::object()},
      {R"({"id":2,"cmd":"testar_servidor","args":{"endereco":"x"}})",
       "testar_servidor",
       {{"endereco", "x"}}},
      // No args: an empty object; args of any other shape pass as they are.
      {R"({"id":3,"cmd":"produto"})", "produto", Json::object()},
      {R"({"id":4,"cmd":"produto","args":null})", "produto", nullptr},
      {R"(  {"cmd":"","id":-1.5,"extra":[1]}  )", "", Json::object()},
  };
  for (const auto& c : calls) {
    const auto request = shell::parse_request(c.text);
    ASSERT_TRUE(request) << c.text;
    EXPECT_EQ(request->command, c.command) << c.text;
    EXPECT_EQ(request->args, c.args) << c.text;
    EXPECT_TRUE(request->id.is_number()) << c.text;
  }

  // A JSON string that contains a call is not unwrapped, and text after the object spoils it. The
  // byte FF inside "produto" is refused on reading, although a responder replaces such bytes on
  // writing; it sits in an ordinary literal because raw strings take no escapes.
  const char* not_calls[] = {
      // A call without its command name once read past the end of the object.
      R"({"id":1})",
      R"({"id":1,"args":{}})",
      R"({"cmd":"produto"})",
      R"({"id":1,"cmd":7})",
      R"({"id":1,"cmd":null})",
      // The id is written back into the answer: nothing nested, nothing but a number.
      R"({"id":[[[[1]]]],"cmd":"produto"})",
      R"({"id":{"a":1},"cmd":"produto"})",
      R"({"id":"1","cmd":"produto"})",
      R"({"id":null,"cmd":"produto"})",
      "",
      "null",
      "[]",
      R"("{\"id\":1,\"cmd\":\"produto\"}")",
      R"({"id":1,"cmd":"produto"} x)",
      R"({"id":1,"cmd":"pro)"
      "\xFF"
      R"(duto"})",
      R"({"id":1,"cmd":"produto")",
  };
  // The refusal must be an empty result: an exception from the parser would fail the test as well.
  for (const char* text : not_calls) EXPECT_FALSE(shell::parse_request(text)) << text;
}
