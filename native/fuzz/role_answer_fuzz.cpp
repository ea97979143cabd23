// Any body a server can send, under a few content types: a role answer or one
// of the two messages, and a role the page can be given.
#include <array>
#include <vector>

#include "check.hpp"
#include "role_answer.hpp"

namespace {

constexpr std::array<std::string_view, 6> content_types{"application/json",
                                                        "text/plain",
                                                        "",
                                                        "text/html; charset=iso-8859-1",
                                                        "TEXT/plain",
                                                        "application/json; charset=utf-8"};

// How deeply containers nest in `value`, counted without recursion.
template <class Json>
std::size_t depth_of(const Json& value) {
  std::size_t deepest = 0;
  std::vector<std::pair<const Json*, std::size_t>> pending{{&value, 1}};
  while (!pending.empty()) {
    const auto [current, depth] = pending.back();
    pending.pop_back();
    if (!current->is_structured()) continue;
    deepest = std::max(deepest, depth);
    for (const auto& child : *current) pending.push_back({&child, depth + 1});
  }
  return deepest;
}

// UTF-8 as RFC 3629 gives its well-formed sequences, written apart from the
// program's own check, which is under test: by lead byte, the sequence's
// length and the range of its second byte; later bytes are 80..BF.
bool well_formed_utf8(std::string_view text) {
  struct Lead {
    unsigned char low, high;
    std::size_t length;
    unsigned char second_low, second_high;
  };
  constexpr Lead leads[] = {
      {0x00, 0x7F, 1, 0, 0},       {0xC2, 0xDF, 2, 0x80, 0xBF}, {0xE0, 0xE0, 3, 0xA0, 0xBF},
      {0xE1, 0xEC, 3, 0x80, 0xBF}, {0xED, 0xED, 3, 0x80, 0x9F}, {0xEE, 0xEF, 3, 0x80, 0xBF},
      {0xF0, 0xF0, 4, 0x90, 0xBF}, {0xF1, 0xF3, 4, 0x80, 0xBF}, {0xF4, 0xF4, 4, 0x80, 0x8F},
  };
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  for (std::size_t i = 0; i < text.size();) {
    const Lead* lead = nullptr;
    for (const auto& l : leads)
      if (byte(i) >= l.low && byte(i) <= l.high) lead = &l;
    if (!lead || i + lead->length > text.size()) return false;
    if (lead->length > 1 && (byte(i + 1) < lead->second_low || byte(i + 1) > lead->second_high))
      return false;
    for (std::size_t k = 2; k < lead->length; ++k)
      if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return false;
    i += lead->length;
  }
  return true;
}

std::string_view without_json_white_space(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view type = content_types[data[0] % content_types.size()];
  const std::string_view body = fuzz::text_of(data + 1, size - 1);
  const bool as_text = type.starts_with("text/");

  const auto outcome = orvane::read_role_answer(body, type, "http://servidor:8080");
  if (!outcome) {
    const std::string& message = outcome.error().message;
    if (message == "io: stream did not contain valid UTF-8") {
      fuzz::require(!as_text && !well_formed_utf8(body),
                    "only a body outside text/ can fail as UTF-8, and only when it is not");
    } else {
      fuzz::require(message == orvane::not_an_orvane_server, "a failure is one of two messages");
    }
    return 0;
  }
  fuzz::require(outcome.value().base == "http://servidor:8080", "the base is the one given");
  fuzz::require(as_text || well_formed_utf8(body), "a body outside text/ was valid UTF-8");
  const std::string_view json = without_json_white_space(body);
  fuzz::require(json.starts_with('{') && json.ends_with('}'),
                "an answer is one object with white space at most around it");
  // Object and papel: the 128 levels the reader allows.
  fuzz::require(depth_of(outcome.value().papel) <= 127, "papel nests at most 127 levels");
  // The page gets the result as JSON text: it must write without replacement.
  const std::string written = outcome.value().to_json().dump();
  fuzz::require(written.starts_with(R"({"base":"http://servidor:8080","papel":)"),
                "the result writes base first, then papel");
  return 0;
}
