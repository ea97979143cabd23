/*
 * Turns the callback forms of the probe and of the HTTP request into calls that return their
 * outcome. Each starts its check on the test loop, then turns that loop on the calling thread
 * until the callback has stored an outcome or the bound has passed.
 */
#include "checks_on_loop.hpp"

#include <optional>
#include <string>

namespace orvane {

namespace harness {

namespace {

template <class Outcome, class Start>
Outcome run_to_outcome(Start start) {
  std::optional<Outcome> outcome;
  // The handle is kept while the loop turns. Being declared after `outcome`, it is destroyed first
  // when the wait throws, while the variable that the callback writes to still exists.
  const auto check = start([&outcome](Outcome got) { outcome = std::move(got); });
  turn_loop_until([&] { return outcome.has_value(); });
  return std::move(*outcome);
}

}  // namespace

OutranItsBound::OutranItsBound(std::chrono::milliseconds bound)
    : std::runtime_error("no outcome within " + std::to_string(bound.count()) + " ms") {}

void turn_loop_until(const std::function<bool()>& done, std::chrono::milliseconds bound) {
  bool expired = false;
  const auto deadline = test_loop().after(bound, [&expired] { expired = true; });
  // `done` is asked before `expired`, so an outcome that comes in the same turn as the deadline
  // still counts.
  while (!done()) {
    if (expired) throw OutranItsBound(bound);
    turn_test_loop_once();
  }
}

}  // namespace harness

ProbeOutcome probe(std::string_view address) {
  return harness::run_to_outcome<ProbeOutcome>(
      [&](auto done) { return probe(harness::test_loop(), address, std::move(done)); });
}

HttpOutcome http_get(const std::string& url, const ProxySettings& proxy, const HttpLimits& limits) {
  return harness::run_to_outcome<HttpOutcome>([&](auto done) {
    return http_get(harness::test_loop(), url, proxy, limits, std::move(done));
  });
}

}  // namespace orvane
