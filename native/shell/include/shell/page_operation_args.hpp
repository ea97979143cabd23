#pragma once
// The arguments of the page operations that take any, or the error the page
// sees. A value of the wrong type is an error, never an exception.
#include <string>

#include "shell/bridge.hpp"
#include "shell/result.hpp"
#include "shell/window.hpp"

namespace shell {

Result<std::string> title_argument(const Json& args);
Result<Size> size_argument(const Json& args);

}  // namespace shell
