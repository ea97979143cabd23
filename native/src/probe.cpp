/*
 * Runs a server check by normalising the address, starting a GET for the role path on the loop,
 * and later turning its outcome into a role answer or an error text.
 */
#include "probe.hpp"

#include <variant>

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

ProbeOutcome read_outcome(const HttpOutcome& outcome, std::string base) {
  if (const auto* failure = std::get_if<HttpFailure>(&outcome)) {
    // Once the head is in, the server did answer: a failure while reading
    // the body is reported as it is.
    if (failure->phase == HttpFailure::Phase::body) return shell::Error{failure->description};
    // A timeout before the final head reads "O servidor não respondeu (timeout: global)."
    return shell::Error{"O servidor não respondeu (" + failure->description + ")."};
  }
  const auto& response = std::get<HttpResponse>(outcome);
  return read_role_answer(response.body, response.content_type, std::move(base));
}

}  // namespace

std::unique_ptr<HttpGet> probe(shell::EventLoop& loop, std::string_view address,
                               std::function<void(ProbeOutcome)> done) {
  std::string base = normalise(address);
  const std::string url = base + "/api/papel";
  return http_get(loop, url, proxy_from_environment(process_environment), role_query_limits,
                  [base = std::move(base), done = std::move(done)](HttpOutcome outcome) {
                    done(read_outcome(outcome, base));
                  });
}

}  // namespace orvane
