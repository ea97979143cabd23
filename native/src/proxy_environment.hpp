#pragma once
// Which proxy a server check uses, read from the proxy variables of the
// environment.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace orvane {

// The value of an environment variable, or nothing when it is not set.
using Environment = std::function<std::optional<std::string>(std::string_view name)>;

std::optional<std::string> process_environment(std::string_view name);

struct ProxySettings {
  std::string proxy;     // with its scheme; empty: connect directly
  std::string no_proxy;  // comma-separated hosts reached directly
};

// The first of ALL_PROXY, all_proxy, HTTPS_PROXY, https_proxy, HTTP_PROXY and
// http_proxy that is set and usable, whatever the scheme of the server's
// address; the exemptions from the first of NO_PROXY and no_proxy that is set.
ProxySettings proxy_from_environment(const Environment& environment);

}  // namespace orvane
