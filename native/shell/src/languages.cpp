/*
 * Turns locale names into language tags, keeping their order of preference and dropping repeats.
 */
#include "shell/languages.hpp"

#include <algorithm>
#include <string_view>

namespace shell {

namespace {

// "pt_BR.UTF-8@euro" -> "pt-BR"; empty for a name of no language.
std::string language_tag(std::string_view name) {
  // The suffix goes first so that "C.UTF-8" is recognised as "C" and names no language.
  name = name.substr(0, name.find_first_of(".@"));
  if (name.empty() || name == "C" || name == "POSIX") return {};
  std::string tag(name);
  std::replace(tag.begin(), tag.end(), '_', '-');
  return tag;
}

}  // namespace

bool names_a_language(std::string_view locale_name) { return !language_tag(locale_name).empty(); }

std::vector<std::string> preferred_languages(const std::vector<std::string>& locale_names) {
  std::vector<std::string> tags;
  for (const auto& name : locale_names)
    if (auto tag = language_tag(name);
        !tag.empty() && std::find(tags.begin(), tags.end(), tag) == tags.end())
      tags.push_back(std::move(tag));
  // The list is never empty: with no usable name it holds Brazilian Portuguese.
  if (tags.empty()) tags.push_back("pt-BR");
  return tags;
}

}  // namespace shell
