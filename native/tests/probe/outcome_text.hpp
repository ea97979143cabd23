#pragma once
// A probe's outcome as one text: the result as the bridge writes it, or the
// message for the operator.
#include <string>

#include "probe.hpp"

namespace orvane::harness {

inline std::string outcome_text(const shell::Result<ProbeResult>& outcome) {
  return outcome ? outcome.value().to_json().dump() : outcome.error().message;
}

}  // namespace orvane::harness
