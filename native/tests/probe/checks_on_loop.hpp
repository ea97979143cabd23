#pragma once
// The check as the tests use it: started on the program's own GLib event
// loop, which is turned until the outcome comes, so every case runs the path
// the windows run.
#include <string>
#include <string_view>

#include "http_get.hpp"
#include "probe.hpp"
#include "shell/event_loop.hpp"

namespace orvane {

ProbeOutcome probe(std::string_view address);
HttpOutcome http_get(const std::string& url, const ProxySettings& proxy, const HttpLimits& limits);

namespace harness {

// The loop the checks above run on.
shell::EventLoop& test_loop();

// Turns the loop until `done` holds.
template <class Done>
void turn_loop_until(Done done);

void turn_loop_once();

template <class Done>
void turn_loop_until(Done done) {
  while (!done()) turn_loop_once();
}

}  // namespace harness
}  // namespace orvane
