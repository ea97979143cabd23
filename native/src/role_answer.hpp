#pragma once
// The server's answer to the role query, read into the probe result.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "shell/result.hpp"

namespace orvane {

inline constexpr std::string_view not_an_orvane_server = "Isso não é um servidor Orvane.";

struct ProbeResult {
  std::string base;
  nlohmann::ordered_json papel;  // whatever JSON the server gave

  // `base` first, then `papel`.
  nlohmann::ordered_json to_json() const;
};

// The body as received and its content type. The error is the message for
// the operator: a text/ body has its invalid UTF-8 bytes replaced, any other
// must be valid UTF-8; then the text must be one JSON object, at most 128
// levels deep, holding `papel`.
shell::Result<ProbeResult> read_role_answer(std::string_view body, std::string_view content_type,
                                            std::string base);

}  // namespace orvane
