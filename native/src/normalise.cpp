/*
 * Turns typed text into a base URL by trimming it, then supplying a scheme, then a port; the port
 * test needs the separator that the scheme step guarantees.
 */
#include "normalise.hpp"

#include <algorithm>
#include <iterator>

#include "utf8.hpp"

namespace orvane {

namespace {

// Unicode's White_Space: these, and U+2000 to U+200A.
constexpr char32_t lone_white_space[] = {0x09, 0x0A,   0x0B,   0x0C,   0x0D,   0x20,   0x85,
                                         0xA0, 0x1680, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000};

bool is_white_space(char32_t c) {
  return (c >= 0x2000 && c <= 0x200A) ||
         std::ranges::find(lone_white_space, c) != std::end(lone_white_space);
}

std::string_view trim_white_space(std::string_view text) {
  // Moves by whole code points, because white space such as U+3000 takes several bytes in UTF-8.
  while (const auto first = utf8::decode_at(text, 0)) {
    if (!is_white_space(first->value)) break;
    text.remove_prefix(first->length);
  }
  while (const auto last = utf8::decode_last(text)) {
    if (!is_white_space(last->value)) break;
    text.remove_suffix(last->length);
  }
  return text;
}

}  // namespace

std::string normalise(std::string_view address) {
  std::string_view text = trim_white_space(address);
  while (text.ends_with('/')) text.remove_suffix(1);

  constexpr std::string_view separator = "://";
  std::string base = text.find(separator) == std::string_view::npos ? "http://" + std::string(text)
                                                                    : std::string(text);

  // This find cannot miss, since a separator was either typed or just added.
  const std::size_t after_scheme = base.find(separator) + separator.size();
  const std::size_t piece_end = base.find(separator, after_scheme);
  const std::string_view piece = std::string_view(base).substr(
      after_scheme, piece_end == std::string::npos ? std::string::npos : piece_end - after_scheme);
  if (piece.find(':') == std::string_view::npos) base += ":8080";
  return base;
}

}  // namespace orvane
