#pragma once
// What the operator is told when the machine lacks the engine's runtime.
#include <string>
#include <string_view>

namespace shell::win32 {

std::string runtime_missing_text(std::string_view product);
// A modal message, until the operator closes it.
void tell_runtime_missing(std::string_view product);

}  // namespace shell::win32
