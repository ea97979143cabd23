#pragma once
// The server probe: one GET of `/api/papel` at the normalised address.
#include <functional>
#include <memory>
#include <string_view>

#include "http_get.hpp"
#include "role_answer.hpp"
#include "shell/event_loop.hpp"
#include "shell/result.hpp"

namespace orvane {

// The error is the message for the operator, to be shown as it is.
using ProbeOutcome = shell::Result<ProbeResult>;

// Starts a check on `loop` and returns it; `done` gets the outcome within
// about 3 seconds, from the loop. Dropping the check cancels it, and then
// `done` is not called.
std::unique_ptr<HttpGet> probe(shell::EventLoop& loop, std::string_view address,
                               std::function<void(ProbeOutcome)> done);

}  // namespace orvane
