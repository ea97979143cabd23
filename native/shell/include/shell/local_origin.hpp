#pragma once
// The application-local origin. The engine lets an application serve only
// schemes of its own, so the origin is a scheme of the shell's with a host
// under ".localhost", which no resolver sends to a network.
#include <string_view>

namespace shell {

inline constexpr std::string_view local_scheme = "orvane";
inline constexpr std::string_view local_host = "app.localhost";
inline constexpr std::string_view local_origin = "orvane://app.localhost";

}  // namespace shell
