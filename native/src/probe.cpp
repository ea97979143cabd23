#include "probe.hpp"

#include <variant>

#include "address_check.hpp"
#include "http_get.hpp"
#include "normalise.hpp"
#include "proxy_environment.hpp"

namespace orvane {

namespace {

constexpr HttpLimits role_query_limits{
    .total = std::chrono::seconds(3),
    .max_redirects = 10,
    .max_head_bytes = 64 * 1024,
    .max_body_bytes = 10 * 1024 * 1024,
};

}  // namespace

shell::Result<ProbeResult> probe(std::string_view address) {
  std::string base = normalise(address);
  if (auto refusal = address_refusal(base)) return shell::Error{std::move(*refusal)};
  auto outcome =
      http_get(base + "/api/papel", proxy_from_environment(process_environment), role_query_limits);
  if (const auto* failure = std::get_if<HttpFailure>(&outcome)) {
    // Once the head is in, the server did answer: a failure while reading
    // the body is reported as it is.
    if (failure->phase == HttpFailure::Phase::body) return shell::Error{failure->description};
    return shell::Error{"O servidor não respondeu (" + failure->description + ")."};
  }
  const auto& response = std::get<HttpResponse>(outcome);
  return read_role_answer(response.body, response.content_type, std::move(base));
}

}  // namespace orvane
