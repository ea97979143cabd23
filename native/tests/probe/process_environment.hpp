#pragma once
// This process's environment variables, changed in place
// (posix_process_environment.cpp, win32_process_environment.cpp).
#include <string>

namespace orvane::harness {

void set_variable(const std::string& name, const std::string& value);
void unset_variable(const std::string& name);

}  // namespace orvane::harness
