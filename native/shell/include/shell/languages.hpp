#pragma once
// The languages pages are told the operator prefers (navigator.language,
// Accept-Language), from the names of the process's locale.
#include <string>
#include <string_view>
#include <vector>

namespace shell {

// `locale_names` as the C library orders them, most wanted first
// ("pt_BR.UTF-8", "pt_BR", "pt", "C"); the result in BCP 47 ("pt-BR", "pt"),
// without repeats. A locale that names no language (C, POSIX) leaves pt-BR,
// the language of everything the operator reads.
std::vector<std::string> preferred_languages(const std::vector<std::string>& locale_names);

// The toolkit's and the engine's own texts (the About window's, a print
// dialog's) are translated by the C library, which translates nothing under
// the C locale and otherwise follows LANGUAGE: messages take the first of
// these locales where the system has it, or else keep the operator's locale
// where it names a language, or else take the second; with this LANGUAGE.
// Newer C libraries (Debian 13's) count C.UTF-8 as C there. The system's own
// texts that the program passes on (an error's description) keep the
// system's language.
inline constexpr const char* message_locales[] = {"pt_BR.UTF-8", "C.UTF-8"};
inline constexpr const char* message_language = "pt_BR:pt";

// Whether a locale's name names a language: not C, C.UTF-8 or POSIX.
bool names_a_language(std::string_view locale_name);

}  // namespace shell
