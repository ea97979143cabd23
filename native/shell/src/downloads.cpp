/*
 * Chooses the folder of a download and a usable name for its file. safe_file_name reduces a
 * suggested name to a bare one of limited length, and numbered_name makes variants of a name. Both
 * split off the extension the same way, so neither shortening nor numbering damages an ordinary
 * one.
 */
#include "shell/downloads.hpp"

#include <algorithm>
#include <cctype>
#include <utility>

namespace shell {

namespace {

// In bytes, not characters.
constexpr std::size_t name_limit = 200;

std::string_view without_trailing_slashes(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  return path;
}

bool iequals(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // tolower is undefined for negative values, which a plain char may hold for bytes outside
    // ASCII.
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// Stem and extension; ".tar.gz" and the like stay whole, and a name that
// only starts with a dot has no extension.
std::pair<std::string_view, std::string_view> split_extension(std::string_view name) {
  // "a.tar.gz" splits into "a" and ".tar.gz". The stem must be longer than ".tar" itself, so a
  // name never loses its whole stem.
  const auto dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return {name, {}};
  auto stem = name.substr(0, dot);
  if (stem.size() > 4 && iequals(stem.substr(stem.size() - 4), ".tar")) stem.remove_suffix(4);
  return {stem, name.substr(stem.size())};
}

// Cuts at most to `limit` bytes without splitting a UTF-8 sequence.
std::string_view cut(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return text;
  // text[end] is the first byte left out; while it continues a character, the cut moves back to
  // where that character starts. "aé" cut to 2 bytes gives "a".
  std::size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

}  // namespace

std::string download_folder(std::optional<std::string_view> configured, std::string_view home) {
  const auto home_dir = without_trailing_slashes(home);
  // A relative folder is ignored, and so are the home folder itself and "/"; each leads to
  // Downloads under the home folder.
  if (configured && configured->starts_with('/')) {
    const auto dir = without_trailing_slashes(*configured);
    if (dir != home_dir && dir != "/") return std::string(dir);
  }
  // A home of "/" is left out of the join, which would otherwise start with two slashes.
  return std::string(home_dir == "/" ? "" : home_dir) + "/Downloads";
}

std::string safe_file_name(std::string_view suggested) {
  const auto slash = suggested.find_last_of("/\\");
  if (slash != std::string_view::npos) suggested.remove_prefix(slash + 1);
  std::string name;
  for (const char c : suggested)
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) name += c;
  // Leading dots and spaces go, so the result is no hidden file, and ".." ends up empty and
  // becomes "download".
  const auto first = name.find_first_not_of(". ");
  name.erase(0, first == std::string::npos ? name.size() : first);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  if (name.empty()) return "download";
  if (name.size() <= name_limit) return name;

  const auto [stem, extension] = split_extension(name);
  // An extension over 50 bytes is not worth keeping whole, so the name is cut as one piece. With
  // ".pdf", the stem keeps up to 196 bytes.
  if (extension.size() > name_limit / 4) return std::string(cut(name, name_limit));
  return std::string(cut(stem, name_limit - extension.size())) + std::string(extension);
}

std::string numbered_name(std::string_view name, int n) {
  // Zero or less gives the name unchanged; 2 turns "a.tar.gz" into "a (2).tar.gz".
  if (n <= 0) return std::string(name);
  const auto [stem, extension] = split_extension(name);
  return std::string(stem) + " (" + std::to_string(n) + ")" + std::string(extension);
}

}  // namespace shell
