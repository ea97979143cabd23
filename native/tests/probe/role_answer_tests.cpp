// Reading a role answer that has already arrived: its bytes and content type.
#include <gtest/gtest.h>

#include "role_answer.hpp"

namespace orvane {
namespace {

constexpr std::string_view base = "http://servidor:8080";

std::string text_of(const shell::Result<ProbeResult>& outcome) {
  return outcome ? outcome.value().papel.dump() : outcome.error().message;
}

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

TEST(InvalidUtf8, FailsTheReadForAnyOtherContentType) {
  for (const std::string_view content_type : {"application/json", "", "application/text"}) {
    EXPECT_EQ(papel_of("m\xFAsica", content_type), "io: stream did not contain valid UTF-8")
        << content_type;
  }
  EXPECT_EQ(papel_of("gest\xC3\xA3o", "application/json"), "\"gest\xC3\xA3o\"");
}

TEST(RoleAnswer, KeepsTheBaseItWasGiven) {
  const auto outcome = read_role_answer(R"({"papel":"gc"})", "application/json", std::string(base));
  ASSERT_TRUE(outcome);
  EXPECT_EQ(outcome.value().to_json().dump(), R"({"base":"http://servidor:8080","papel":"gc"})");
}

TEST(RoleAnswer, WithAByteOrderMarkIsNotJson) {
  EXPECT_EQ(text_of(read_role_answer("\xEF\xBB\xBF{\"papel\":\"gc\"}", "application/json",
                                     std::string(base))),
            not_an_orvane_server);
}

TEST(RoleAnswer, NestedFarPastTheLimitIsRefusedWithoutExhaustingTheStack) {
  const std::size_t levels = 1'000'000;
  const std::string body =
      R"({"papel":)" + std::string(levels, '[') + std::string(levels, ']') + "}";
  EXPECT_EQ(text_of(read_role_answer(body, "application/json", std::string(base))),
            not_an_orvane_server);
}

}  // namespace
}  // namespace orvane
