#pragma once
// The check as the tests use it: started on the program's own GLib event
// loop, which is turned until the outcome comes, so every case runs the path
// the windows run. The wait has a bound of its own, so a check whose limit is
// lost fails its test in seconds instead of hanging until the runner's.
#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "http_get.hpp"
#include "probe.hpp"
#include "shell/event_loop.hpp"
#include "test_loop.hpp"
#include "time_bound.hpp"

namespace orvane {

// Each throws harness::OutranItsBound when no outcome came within
// harness::probe_time_bound; the check is cancelled first.
ProbeOutcome probe(std::string_view address);
HttpOutcome http_get(const std::string& url, const ProxySettings& proxy, const HttpLimits& limits);

namespace harness {

struct OutranItsBound : std::runtime_error {
  explicit OutranItsBound(std::chrono::milliseconds bound);
};

// Turns the loop until `done` holds; throws OutranItsBound once `bound` has
// passed without it.
void turn_loop_until(const std::function<bool()>& done,
                     std::chrono::milliseconds bound = probe_time_bound);

}  // namespace harness
}  // namespace orvane
