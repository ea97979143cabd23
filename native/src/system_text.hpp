#pragma once
// The system's own words for an error number, as the operator's system
// would say them.
#include <string>

namespace orvane {

// The system's text for `error` in the system's language: that of the
// environment's locale, whatever the shell set for the toolkit's messages.
std::string system_text(int error);

}  // namespace orvane
