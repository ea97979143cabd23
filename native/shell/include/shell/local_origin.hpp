#pragma once
// The application-local origin. The engine lets an application serve only
// schemes of its own, so the origin is a scheme of the shell's with a host
// under ".localhost", which no resolver sends to a network.
#include <string_view>

#include "shell/url.hpp"

namespace shell {

inline constexpr std::string_view local_scheme = "orvane";
inline constexpr std::string_view local_host = "app.localhost";
inline constexpr std::string_view local_origin = "orvane://app.localhost";

// The one test of whether an address lies on the local origin: same scheme,
// host and port (none). Every rule that trusts a local page asks it.
bool is_local(const Url& url);
bool is_local(std::string_view address);

}  // namespace shell
