// Reading a role answer that has already arrived: its bytes and content type.
#include <gtest/gtest.h>

#include "role_answer.hpp"

namespace orvane {
namespace {

constexpr std::string_view base = "http://servidor:8080";

// Gives `papel` as JSON text, so a string keeps its quotes, or the error message when the read
// failed. One comparison then covers both outcomes.
std::string text_of(const shell::Result<ProbeResult>& outcome) {
  return outcome ? outcome.value().papel.dump() : outcome.error().message;
}

// Puts the bytes between the quotes without escaping them, so a quote or backslash in `raw_string`
// would change the JSON itself.
std::string papel_of(std::string_view raw_string, std::string_view content_type) {
  return text_of(read_role_answer(R"({"papel":")" + std::string(raw_string) + R"("})", content_type,
                                  std::string(base)));
}

struct Bytes {
  std::string name;
  std::string raw;
  std::string papel;  // as JSON
};

void PrintTo(const Bytes& bytes, std::ostream* out) { *out << bytes.name; }

class TextWithInvalidUtf8 : public ::testing::TestWithParam<Bytes> {};

TEST_P(TextWithInvalidUtf8, HasEachStrayByteReplaced) {
  EXPECT_EQ(papel_of(GetParam().raw, "text/plain"), GetParam().papel);
  EXPECT_EQ(papel_of(GetParam().raw, "text/html; charset=utf-8"), GetParam().papel);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TextWithInvalidUtf8,
    ::testing::Values(Bytes{"Latin1Letter", "m\xFAsica", R"("m?sica")"},
                      Bytes{"ValidTwoByteLetter", "gest\xC3\xA3o", "\"gest\xC3\xA3o\""},
                      Bytes{"LeadByteWithoutContinuation", "\xC3(", R"("?(")"},
                      Bytes{"CutShort", "\xE2\x82", R"("??")"},
                      Bytes{"OverlongSlash", "\xC0\xAF", R"("??")"},
                      Bytes{"Surrogate", "\xED\xA0\x80", R"("???")"},
                      Bytes{"PastU10FFFF", "\xF4\x90\x80\x80", R"("????")"},
                      Bytes{"LoneContinuationBytes", "\x80\xBF", R"("??")"},
                      Bytes{"ValidFourByteSymbol", "\xF0\x9F\x93\xBA", "\"\xF0\x9F\x93\xBA\""}),
    [](const auto& row) { return row.param.name; });

// The type must begin with "text/" for bytes to be replaced: "application/text" and a missing type
// both fail the read.
TEST(InvalidUtf8, FailsTheReadForAnyOtherContentType) {
  for (const std::string_view content_type : {"application/json", "", "application/text"}) {
    EXPECT_EQ(papel_of("m\xFAsica", content_type), "io: stream did not contain valid UTF-8")
        << content_type;
  }
  // Shows that the failure above comes from the bad byte and not from letters outside ASCII.
  EXPECT_EQ(papel_of("gest\xC3\xA3o", "application/json"), "\"gest\xC3\xA3o\"");
}

TEST(RoleAnswer, KeepsTheBaseItWasGiven) {
  const auto outcome = read_role_answer(R"({"papel":"gc"})", "application/json", std::string(base));
  ASSERT_TRUE(outcome);
  EXPECT_EQ(outcome.value().to_json().dump(), R"({"base":"http://servidor:8080","papel":"gc"})");
}

// `papel` comes out as the whole document would have been read, wherever it
// stands among the other members and whatever it holds.
TEST(RoleAnswer, KeepsPapelAsWrittenWhateverItHolds) {
  // Includes the largest unsigned 64-bit number, which a signed or floating-point reading would
  // spoil, and an object with a repeated key.
  const std::string papels[] = {
      R"("playout")",
      R"(-12)",
      R"(18446744073709551615)",
      R"(2.5e-3)",
      R"(false)",
      R"([])",
      R"({})",
      R"("a\"b\\c\u00e9\n")",
      R"({"nome":"gc","canais":[1,{"id":2,"tags":["a",[],{}]},null],"z":{"y":{"x":[true]}}})",
      R"([[["fundo"]],{"a":[{"b":{}}]},"fim"])",
      R"({"b":1,"a":2,"b":3})",
  };
  // Text before and after the value. Only a `papel` at the top level counts, so those inside
  // "antes" and "depois" are ignored; when the top level has two, the last one wins, even over an
  // earlier object.
  const std::string around[][2] = {
      {R"({"papel":)", "}"},
      {R"({"antes":[{"papel":"não"},[1,2,{"x":{}}]],"papel":)", R"(,"depois":{"papel":0}})"},
      {R"({"papel":"primeiro","papel":)", "}"},
      {R"({"papel":{"a":[1,2]},"meio":[[]],"papel":)", "}"},
  };
  for (const auto& papel : papels)
    for (const auto& [before, after] : around) {
      const std::string body = before + papel + after;
      // The expected text is the value parsed alone and written again, so number formats and
      // escapes match. ordered_json keeps the keys in their order, where plain json would sort
      // them.
      EXPECT_EQ(text_of(read_role_answer(body, "application/json", std::string(base))),
                nlohmann::ordered_json::parse(papel).dump())
          << body;
    }
}

// The word appears in each body, but never as a key of a top-level object: it is deeper down, part
// of "papel2", or the whole document as a string.
TEST(RoleAnswer, WithPapelOnlyBelowTheTopIsNotAServer) {
  const std::string bodies[] = {
      R"({"dados":{"papel":"playout"}})",
      R"([{"papel":"playout"}])",
      R"({"lista":[{"papel":"playout"}],"papel2":1})",
      R"("papel")",
  };
  for (const auto& body : bodies)
    EXPECT_EQ(text_of(read_role_answer(body, "application/json", std::string(base))),
              not_an_orvane_server)
        << body;
}

// nlohmann's reader skips such a mark by default, so this refusal would be lost if the bytes went
// straight to it.
TEST(RoleAnswer, WithAByteOrderMarkIsNotJson) {
  EXPECT_EQ(text_of(read_role_answer("\xEF\xBB\xBF{\"papel\":\"gc\"}", "application/json",
                                     std::string(base))),
            not_an_orvane_server);
}

TEST(RoleAnswer, WithARawNulByteAnywhereIsNotJson) {
  using namespace std::string_literals;
  // The `s` suffix keeps what follows the NUL; from a plain literal the string would end there and
  // the case would test nothing.
  const std::string bodies[] = {
      // The JSON reader once stopped at a NUL and left what came after unread.
      "{\"papel\":\"gc\"}\0"s,       "{\"papel\":\"gc\"}\0{\"papel\":\"mam\"}"s,
      "{\"papel\":\"gc\"} \0 lixo"s, "{\"papel\":\"g\0c\"}"s,
      "\0{\"papel\":\"gc\"}"s,
  };
  // A NUL is valid UTF-8, so the replacement made for text types does not remove it; both kinds of
  // content type must refuse it.
  for (const std::string_view type : {"application/json", "text/plain"})
    for (const auto& body : bodies)
      EXPECT_EQ(text_of(read_role_answer(body, type, std::string(base))), not_an_orvane_server)
          << type << " " << body.size();
  // Written as an escape, a NUL is a character of the string like any other.
  EXPECT_EQ(
      text_of(read_role_answer(R"({"papel":"g\u0000c"})", "application/json", std::string(base))),
      R"("g\u0000c")");
}

// A reader that calls itself for each level would use up the stack on this input and end the whole
// test process, so the depth has to be checked on the way down.
TEST(RoleAnswer, NestedFarPastTheLimitIsRefusedWithoutExhaustingTheStack) {
  const std::size_t levels = 1'000'000;
  // About two million bytes, well under the ten-megabyte body limit, so size alone would not keep
  // such a document out.
  const std::string body =
      R"({"papel":)" + std::string(levels, '[') + std::string(levels, ']') + "}";
  EXPECT_EQ(text_of(read_role_answer(body, "application/json", std::string(base))),
            not_an_orvane_server);
}

}  // namespace
}  // namespace orvane
