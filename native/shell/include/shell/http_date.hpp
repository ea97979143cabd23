#pragma once
// Dates in HTTP headers: IMF-fixdate ("Sun, 06 Nov 1994 08:49:37 GMT") and
// the two obsolete forms every recipient must still accept, RFC 850
// ("Sunday, 06-Nov-94 08:49:37 GMT") and asctime ("Sun Nov  6 08:49:37 1994").
#include <chrono>
#include <optional>
#include <string_view>

namespace shell {

std::optional<std::chrono::sys_seconds> parse_http_date(std::string_view text);

}  // namespace shell
