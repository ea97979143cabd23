#pragma once
// A probe's outcome as one text: the result as the bridge writes it, or the
// message for the operator.
#include <string>
#include <string_view>

#include "probe.hpp"

namespace orvane::harness {

inline std::string outcome_text(const shell::Result<ProbeResult>& outcome) {
  return outcome ? outcome.value().to_json().dump() : outcome.error().message;
}

// An expected outcome written with "{base}" for the server's base URL, which
// is known only once the server listens.
inline std::string with_base(std::string text, const std::string& base) {
  constexpr std::string_view placeholder = "{base}";
  if (const auto at = text.find(placeholder); at != std::string::npos)
    text.replace(at, placeholder.size(), base);
  return text;
}

}  // namespace orvane::harness
