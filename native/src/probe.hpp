#pragma once
// The server probe: one GET of `/api/papel` at the normalised address.
#include <string_view>

#include "role_answer.hpp"
#include "shell/result.hpp"

namespace orvane {

// Blocks the caller for at most about 3 seconds. The error is the message
// for the operator, to be shown as it is.
shell::Result<ProbeResult> probe(std::string_view address);

}  // namespace orvane
