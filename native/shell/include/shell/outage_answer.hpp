#pragma once
// A server that answers but says it is away for now: a proxy or gateway in
// front of a server that is restarting answers 502, 503 or 504 to every
// request. Such an answer to a screen is an outage like no answer at all.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace shell {

// Whether a main-frame answer with this status is an outage; every other
// status is the page's own business.
bool is_outage_status(int status);

// What the recovery page says about the answer, in the operator's words.
std::string outage_detail(int status);

// The pause a `Retry-After` header asks for, kept between 2 s (the first
// pause of a server that did not answer) and 60 s, so that a server that
// asks for hours still gets a try a minute and the screen returns within a
// minute of the server. `value` is delta-seconds or an HTTP date, which is
// read against `date`, the answer's own `Date` header when it has one, or
// else `now`. Nothing when the header is absent or unreadable.
std::optional<std::chrono::seconds> retry_after_pause(std::string_view value, std::string_view date,
                                                      std::chrono::system_clock::time_point now);

}  // namespace shell
