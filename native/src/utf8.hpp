#pragma once
// UTF-8 as RFC 3629 has it: no overlong forms, no surrogates, nothing past
// U+10FFFF.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::utf8 {

struct CodePoint {
  char32_t value;
  std::size_t length;  // in bytes
};

// The code point whose encoding starts at `position`, or nothing when the
// bytes there are not one.
std::optional<CodePoint> decode_at(std::string_view text, std::size_t position);

// The code point whose encoding ends the text, or nothing.
std::optional<CodePoint> decode_last(std::string_view text);

bool is_valid(std::string_view text);

// Every byte that is not part of a valid sequence becomes `replacement`.
std::string replace_invalid(std::string_view text, char replacement);

}  // namespace orvane::utf8
