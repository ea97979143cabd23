#pragma once
// One HTTP GET under the limits of a server check, driven by the UI thread's
// event loop.
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <variant>

#include "proxy_environment.hpp"
#include "shell/event_loop.hpp"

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

using HttpOutcome = std::variant<HttpResponse, HttpFailure>;

// A GET in flight. Destroying it before its outcome came cancels it: its
// connections close, and a name lookup still running is left to end by
// itself.
class HttpGet {
 public:
  virtual ~HttpGet() = default;
};

// Plain HTTP only, for the request and for every redirect; a final status from
// 400 to 599 is a failure and its body is not read. Each call has a handle and
// connections of its own, and keeps nothing afterwards. `done` gets the
// outcome once, from the loop (never from inside this call), and may destroy
// the returned GET.
std::unique_ptr<HttpGet> http_get(shell::EventLoop& loop, const std::string& url,
                                  const ProxySettings& proxy, const HttpLimits& limits,
                                  std::function<void(HttpOutcome)> done);

}  // namespace orvane
