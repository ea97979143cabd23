/*
 * Runs tables of C library locale names through the two functions that turn them into language
 * tags and tell a locale with a language from one without.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/languages.hpp"

// Codeset and modifier are cut off and the underscore becomes a hyphen, so "pt_BR.UTF-8" and
// "pt_BR" both come to "pt-BR", which is listed once. "C" adds nothing to a list, and pt-BR stands
// in only when nothing else is left.
TEST(PreferredLanguages, AreTheLocaleLanguagesOrPortugueseWhereItNamesNone) {
  using List = std::vector<std::string>;
  const std::pair<List, List> cases[] = {
      // What the C library lists for LANG=C.UTF-8, LANG=C, LC_ALL=POSIX.
      {{"C.UTF-8", "C"}, {"pt-BR"}},
      {{"C"}, {"pt-BR"}},
      {{"POSIX"}, {"pt-BR"}},
      {{}, {"pt-BR"}},
      {{"pt_BR.UTF-8", "pt_BR", "pt.UTF-8", "pt", "C"}, {"pt-BR", "pt"}},
      {{"en_US.UTF-8", "en_US", "en.UTF-8", "en", "C"}, {"en-US", "en"}},
      // LANGUAGE=de:pt_BR lists several, in the operator's order.
      {{"de", "pt_BR", "pt", "C"}, {"de", "pt-BR", "pt"}},
      {{"sr_RS.UTF-8@latin", "sr_RS@latin", "sr", "C"}, {"sr-RS", "sr"}},
  };
  for (const auto& [names, expected] : cases) {
    std::string shown;
    for (const auto& name : names) shown += name + " ";
    EXPECT_EQ(shell::preferred_languages(names), expected) << shown;
  }
}

// The empty name counts as naming no language, as "C" does.
TEST(NamesALanguage, IsEveryLocaleButTheCOnes) {
  for (const char* none : {"C", "C.UTF-8", "C.utf8", "POSIX", ""})
    EXPECT_FALSE(shell::names_a_language(none)) << none;
  for (const char* some : {"en_US.UTF-8", "pt_BR.utf8", "de_DE@euro", "sr_RS.UTF-8@latin", "en"})
    EXPECT_TRUE(shell::names_a_language(some)) << some;
}
