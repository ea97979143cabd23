#include "proxy_environment.hpp"

#include <array>
#include <cstdlib>

#include "curl_handles.hpp"

namespace orvane {

namespace {

constexpr std::array<std::string_view, 2> no_proxy_names{"NO_PROXY", "no_proxy"};
constexpr std::array<std::string_view, 6> proxy_names{"ALL_PROXY",   "all_proxy",  "HTTPS_PROXY",
                                                      "https_proxy", "HTTP_PROXY", "http_proxy"};

// The value as the address of a proxy the client can speak to without TLS,
// or nothing. Without a scheme it is an HTTP proxy; the scheme is made
// explicit so that libcurl does not guess one from the host name.
std::optional<std::string> usable_proxy(const std::string& value) {
  std::string address = value.find("://") == std::string::npos ? "http://" + value : value;
  const CurlUrl url(curl_url());
  if (!url || curl_url_set(url.get(), CURLUPART_URL, address.c_str(), CURLU_NON_SUPPORT_SCHEME) !=
                  CURLUE_OK) {
    return std::nullopt;
  }
  const CurlString scheme = url_part(url.get(), CURLUPART_SCHEME);
  if (!scheme) return std::nullopt;
  const std::string_view name(scheme.get());
  const bool usable = name == "http" || name == "socks4" || name == "socks4a" || name == "socks5" ||
                      name == "socks5h";
  if (!usable) return std::nullopt;
  return address;
}

}  // namespace

std::optional<std::string> process_environment(std::string_view name) {
  const char* value = std::getenv(std::string(name).c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

ProxySettings proxy_from_environment(const Environment& environment) {
  ProxySettings settings;
  for (const auto name : no_proxy_names) {
    if (auto value = environment(name)) {
      settings.no_proxy = std::move(*value);
      break;
    }
  }
  for (const auto name : proxy_names) {
    const auto value = environment(name);
    if (auto proxy = value ? usable_proxy(*value) : std::nullopt) {
      settings.proxy = std::move(*proxy);
      break;
    }
  }
  return settings;
}

}  // namespace orvane
