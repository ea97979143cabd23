/*
 * Tests the type of a page's JSON arguments before reading them, so bad input comes back as an
 * Error.
 */
#include "shell/page_operation_args.hpp"

namespace shell {

Result<std::string> title_argument(const Json& args) {
  if (!args.is_object() || !args.contains("title") || !args["title"].is_string())
    return Error{"title must be a string"};
  return args["title"].get<std::string>();
}

Result<Size> size_argument(const Json& args) {
  const auto positive = [&](const char* name) {
    // Reading as long long before the range test keeps 4294967297 from passing as 1 in an int; 1
    // to 65536 is accepted.
    return args.is_object() && args.contains(name) && args[name].is_number_integer() &&
           args[name].get<long long>() > 0 && args[name].get<long long>() <= 1 << 16;
  };
  if (!positive("width") || !positive("height")) return Error{"width and height must be positive"};
  return Size{args["width"].get<int>(), args["height"].get<int>()};
}

}  // namespace shell
