#include "shell/local_origin.hpp"

namespace shell {

// WebKitGTK serves an application only from a scheme of its own.
constinit const std::string_view local_scheme = "orvane";
constinit const std::string_view local_host = "app.localhost";
constinit const std::string_view local_origin = "orvane://app.localhost";

}  // namespace shell
