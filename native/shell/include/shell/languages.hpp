#pragma once
// The languages pages are told the operator prefers (navigator.language,
// Accept-Language), from the names of the process's locale.
#include <string>
#include <vector>

namespace shell {

// `locale_names` as the C library orders them, most wanted first
// ("pt_BR.UTF-8", "pt_BR", "pt", "C"); the result in BCP 47 ("pt-BR", "pt"),
// without repeats. A locale that names no language (C, POSIX) leaves pt-BR,
// the language of everything the operator reads.
std::vector<std::string> preferred_languages(const std::vector<std::string>& locale_names);

}  // namespace shell
