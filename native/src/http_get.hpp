#pragma once
// One HTTP GET under the limits of a server check.
#include <chrono>
#include <cstddef>
#include <string>
#include <variant>

#include "proxy_environment.hpp"

namespace orvane {

struct HttpLimits {
  std::chrono::milliseconds total;  // the whole exchange, name lookup included
  long max_redirects;
  std::size_t max_head_bytes;  // of each response head
  std::size_t max_body_bytes;
};

struct HttpResponse {
  std::string content_type;  // empty when the response names none
  std::string body;
};

struct HttpFailure {
  // Before the final response head was complete, or while its body was read.
  enum class Phase { head, body };
  Phase phase;
  std::string description;  // one line, e.g. "timeout: global"
};

// Plain HTTP only, for the request and for every redirect; a final status from
// 400 to 599 is a failure and its body is not read. Each call has a handle and
// connections of its own, and keeps nothing afterwards.
std::variant<HttpResponse, HttpFailure> http_get(const std::string& url, const ProxySettings& proxy,
                                                 const HttpLimits& limits);

}  // namespace orvane
