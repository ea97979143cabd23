#include "normalise.hpp"

#include "utf8.hpp"

namespace orvane {

namespace {

bool is_white_space(char32_t c) {
  switch (c) {
    case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20:
    case 0x85: case 0xA0: case 0x1680:
    case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

std::string_view trim_white_space(std::string_view text) {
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
  std::string base = text.find(separator) == std::string_view::npos
                         ? "http://" + std::string(text)
                         : std::string(text);

  const std::size_t after_scheme = base.find(separator) + separator.size();
  const std::size_t piece_end = base.find(separator, after_scheme);
  const std::string_view piece = std::string_view(base).substr(
      after_scheme, piece_end == std::string::npos ? std::string::npos : piece_end - after_scheme);
  if (piece.find(':') == std::string_view::npos) base += ":8080";
  return base;
}

}  // namespace orvane
