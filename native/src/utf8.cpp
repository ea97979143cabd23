/*
 * Decodes one UTF-8 sequence at a time. Validation and replacement are both loops over decode_at,
 * so they agree on what is valid: what it refuses, is_valid rejects and replace_invalid
 * overwrites. No state is kept between calls.
 */
#include "utf8.hpp"

namespace orvane::utf8 {

namespace {

bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Lead bytes of the multi-byte forms: which bits mark them, how long the
// sequence is, and the smallest code point it may carry.
struct MultiByteForm {
  unsigned char mask;
  unsigned char marker;
  std::size_t length;
  char32_t smallest;
};
constexpr MultiByteForm multi_byte_forms[] = {
    {0xE0, 0xC0, 2, 0x80},
    {0xF0, 0xE0, 3, 0x800},
    {0xF8, 0xF0, 4, 0x10000},
};

}  // namespace

std::optional<CodePoint> decode_at(std::string_view text, std::size_t position) {
  if (position >= text.size()) return std::nullopt;
  const auto lead = static_cast<unsigned char>(text[position]);
  if (lead < 0x80) return CodePoint{lead, 1};
  for (const auto& form : multi_byte_forms) {
    if ((lead & form.mask) != form.marker) continue;
    if (text.size() - position < form.length) return std::nullopt;
    // Clears the marker bits and keeps the payload: C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
    char32_t value = lead & static_cast<unsigned char>(~form.mask);
    for (std::size_t i = 1; i < form.length; ++i) {
      const auto byte = static_cast<unsigned char>(text[position + i]);
      if (!is_continuation(byte)) return std::nullopt;
      value = (value << 6) | (byte & 0x3F);
    }
    // C0 AF has the right bit patterns but yields 0x2F, below 0x80, so the overlong form is
    // refused here.
    if (value < form.smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
      return std::nullopt;
    }
    return CodePoint{value, form.length};
  }
  return std::nullopt;
}

std::optional<CodePoint> decode_last(std::string_view text) {
  for (std::size_t length = 1; length <= 4 && length <= text.size(); ++length) {
    const auto decoded = decode_at(text, text.size() - length);
    // The sequence must reach the end of the text: with 'a' followed by a stray 0x80, the try at
    // 'a' decodes one byte of two and is refused.
    if (decoded && decoded->length == length) return decoded;
  }
  return std::nullopt;
}

bool is_valid(std::string_view text) {
  for (std::size_t position = 0; position < text.size();) {
    const auto decoded = decode_at(text, position);
    if (!decoded) return false;
    position += decoded->length;
  }
  return true;
}

std::string replace_invalid(std::string_view text, char replacement) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t position = 0; position < text.size();) {
    if (const auto decoded = decode_at(text, position)) {
      out.append(text.substr(position, decoded->length));
      position += decoded->length;
    } else {
      out.push_back(replacement);
      // Only one byte is skipped, so a good sequence right after it is still found; ED A0 80
      // becomes three replacements.
      ++position;
    }
  }
  return out;
}

}  // namespace orvane::utf8
