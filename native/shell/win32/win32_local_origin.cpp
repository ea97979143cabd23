#include "shell/local_origin.hpp"

namespace shell {

// WebView2 hands the host every request it filters for, of any scheme, so
// the local pages are an ordinary site on a host that never reaches a network.
constinit const std::string_view local_scheme = "http";
constinit const std::string_view local_host = "app.localhost";
constinit const std::string_view local_origin = "http://app.localhost";

}  // namespace shell
