/*
 * Judges one outcome of the probe: the first rule it breaks comes back as text, and an empty
 * string means that none was broken. A result needs only the right base, while a failure must be
 * valid UTF-8 on one line and then match a known wording, whole or by its two ends.
 */
#include "probe_outcome.hpp"

#include <array>
#include <string_view>

#include "normalise.hpp"
#include "utf8.hpp"

namespace orvane::hostile {

namespace {

// The failure descriptions that come alone, once the head is in.
bool is_body_description(std::string_view text) {
  constexpr std::array exact{
      std::string_view("timeout: global"),
      std::string_view("io: stream did not contain valid UTF-8"),
      std::string_view("the response body is larger than request limit: 10485760")};
  for (const auto e : exact)
    if (text == e) return true;
  return text.starts_with("protocol: ") || text.starts_with("io: ");
}

}  // namespace

std::string unlike_a_probe_answer(const shell::Result<ProbeResult>& outcome,
                                  const std::string& address) {
  if (outcome) {
    if (outcome.value().base != normalise(address)) return "a result for another base URL";
    return {};
  }
  const std::string& text = outcome.error().message;
  if (!utf8::is_valid(text)) return "a message that is not UTF-8";
  // The length 3 is given because a view built from the bare literal would end before the NUL and
  // not look for it.
  if (text.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
    return "a message of more than one line";
  if (text == not_an_orvane_server || is_body_description(text)) return {};
  constexpr std::string_view open = "O servidor não respondeu (", close = ").";
  // Strictly longer, so that empty parentheses are refused and the two ends cannot overlap.
  if (text.starts_with(open) && text.ends_with(close) && text.size() > open.size() + close.size())
    return {};
  return "not one of the probe's messages";
}

}  // namespace orvane::hostile
