/*
 * Builds a window label from a URL path alone: each ASCII letter or digit is kept, each other
 * character becomes one dash, and the dashes at both ends are trimmed before "j" is put in front.
 * The path is consumed from its start, so each step must remove at least one byte.
 */
#include "window_label.hpp"

namespace orvane {

namespace {

bool is_ascii_alphanumeric(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Bytes of the character that starts `text`: a well-formed UTF-8 sequence
// counts as one character, any other byte as one of its own.
std::size_t character_length(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text.front());
  const std::size_t expected = lead >= 0xF0 && lead <= 0xF4   ? 4
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xC2 && lead <= 0xDF ? 2
                                                              : 1;
  std::size_t length = 1;
  while (length < expected && length < text.size() &&
         (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
    ++length;
  return length == expected ? length : 1;
}

}  // namespace

std::string window_label(const shell::Url& url) {
  std::string_view path = url.path();
  std::string characters;
  while (!path.empty()) {
    const auto c = static_cast<unsigned char>(path.front());
    if (is_ascii_alphanumeric(c)) {
      characters += static_cast<char>(c);
      path.remove_prefix(1);
    } else {
      characters += '-';
      path.remove_prefix(character_length(path));
    }
  }
  const auto first = characters.find_first_not_of('-');
  // A path such as "/" leaves only dashes, and the label is then the bare prefix.
  if (first == std::string::npos) return "j";
  const auto last = characters.find_last_not_of('-');
  // Inner dashes stay: "/ab/c" becomes "-ab-c" and then "jab-c".
  return "j" + characters.substr(first, last - first + 1);
}

}  // namespace orvane
