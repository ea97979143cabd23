#pragma once
// What the probe may answer, whatever a server does: its result for the
// address, or one of its messages, on one line of valid UTF-8.
#include <string>

#include "probe.hpp"

namespace orvane::hostile {

// Empty when `outcome` is one of those; otherwise what is wrong with it.
std::string unlike_a_probe_answer(const shell::Result<ProbeResult>& outcome,
                                  const std::string& address);

}  // namespace orvane::hostile
