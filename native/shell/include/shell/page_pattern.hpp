#pragma once
// The engine's pattern for the pages of one origin, which keeps a script it
// injects out of every other page. The engine's patterns carry no port, so
// a pattern is never the whole test: the native end still asks
// `shell::is_local` of every page that calls it.
#include <string>

#include "shell/url.hpp"

namespace shell {

std::string pages_pattern(const Origin& origin);

}  // namespace shell
