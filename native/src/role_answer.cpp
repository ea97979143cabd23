#include "role_answer.hpp"

#include <optional>

#include "utf8.hpp"

namespace orvane {

namespace {

constexpr int max_nesting = 128;
constexpr char replacement_byte = '?';

// Parses exactly one JSON value with white space around it. The parser keeps
// its own stack, so a deep document costs heap, not call stack; the callback
// only has to refuse what goes past the nesting limit.
std::optional<nlohmann::ordered_json> parse_one_value(const std::string& text) {
  // The library skips a leading byte order mark, which is not white space.
  if (text.starts_with("\xEF\xBB\xBF")) return std::nullopt;
  bool too_deep = false;
  const auto limit_nesting = [&too_deep](int depth, nlohmann::ordered_json::parse_event_t event,
                                         nlohmann::ordered_json&) {
    const bool opens = event == nlohmann::ordered_json::parse_event_t::object_start ||
                       event == nlohmann::ordered_json::parse_event_t::array_start;
    // `depth` counts the containers around the one that opens.
    if (opens && depth >= max_nesting) too_deep = true;
    return !too_deep;
  };
  auto value = nlohmann::ordered_json::parse(text, limit_nesting, /*allow_exceptions=*/false);
  if (too_deep || value.is_discarded()) return std::nullopt;
  return value;
}

}  // namespace

nlohmann::ordered_json ProbeResult::to_json() const {
  return {{"base", base}, {"papel", papel}};
}

shell::Result<ProbeResult> read_role_answer(std::string_view body, std::string_view content_type,
                                            std::string base) {
  std::string text;
  if (content_type.starts_with("text/")) {
    text = utf8::replace_invalid(body, replacement_byte);
  } else if (utf8::is_valid(body)) {
    text = body;
  } else {
    return shell::Error{"io: stream did not contain valid UTF-8"};
  }

  auto value = parse_one_value(text);
  if (!value || !value->is_object()) return shell::Error{std::string(not_an_orvane_server)};
  const auto papel = value->find("papel");
  if (papel == value->end()) return shell::Error{std::string(not_an_orvane_server)};
  return ProbeResult{std::move(base), std::move(*papel)};
}

}  // namespace orvane
