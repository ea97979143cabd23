#pragma once
// How long a probe may take in the tests: its own 3 s and room for a machine
// busy with the rest of the suite. Every fault these bounds catch (a phase
// without a limit, a lookup that hangs, a parse that reads on) takes far
// longer.
#include <chrono>

namespace orvane::harness {

inline constexpr std::chrono::milliseconds probe_time_bound{5000};

}  // namespace orvane::harness
