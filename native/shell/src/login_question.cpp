#include "shell/login_question.hpp"

#include <cstdint>
#include <utility>
#include <vector>

namespace shell {

namespace {

// Code points that reorder or hide text: bidirectional embeddings,
// overrides and isolates, and the marks between them.
bool reorders(std::uint32_t c) {
  return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E ||
         c == 0x200F || c == 0x061C;
}

bool is_control(std::uint32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

// One UTF-8 sequence from `at`: its code point and length; a byte that
// begins none counts as U+FFFD of length 1.
std::pair<std::uint32_t, std::size_t> next(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  std::size_t length = lead < 0x80           ? 1
                       : (lead >> 5) == 0x6  ? 2
                       : (lead >> 4) == 0xE  ? 3
                       : (lead >> 3) == 0x1E ? 4
                                             : 0;
  if (length == 0 || at + length > text.size()) return {0xFFFD, 1};
  std::uint32_t c = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return {0xFFFD, 1};
    c = (c << 6) | (byte(at + i) & 0x3F);
  }
  return {c, length};
}

}  // namespace

std::string server_text(std::string_view text) {
  // Whole characters, runs of space and controls as one space.
  std::vector<std::string_view> characters;
  bool space = false;
  for (std::size_t at = 0; at < text.size();) {
    const auto [c, length] = next(text, at);
    const std::string_view sequence = text.substr(at, length);
    at += length;
    if (reorders(c)) continue;
    if (is_control(c) || c == ' ') {
      space = !characters.empty();
      continue;
    }
    if (space) characters.push_back(" ");
    space = false;
    characters.push_back(c == 0xFFFD ? std::string_view("\xEF\xBF\xBD") : sequence);
  }
  const bool cut = characters.size() > server_text_limit;
  if (cut) characters.resize(server_text_limit - 1);
  std::string shown;
  for (const auto character : characters) shown += character;
  if (cut) shown += "…";
  return shown;
}

std::string login_question_text(const LoginRequest& request) {
  std::string text;
  if (request.retry) text = "O usuário ou a senha não foram aceitos. ";
  text += request.proxy ? "O proxy " : "O servidor ";
  text += request.host + " pede um usuário e uma senha.";
  if (const std::string realm = server_text(request.realm); !realm.empty())
    text += "\nMensagem do servidor, escrita por ele: “" + realm + "”";
  return text;
}

}  // namespace shell
