#pragma once
// Addresses that the server check and the window would read as two different
// servers. The check's HTTP client and the web engine parse a URL by rules
// of their own: the engine takes "\" for "/", drops tabs and line breaks,
// decodes a host's percent-encoding and maps non-ASCII names, and has no
// IPv6 zones, where the client does none of these.
#include <optional>
#include <string>
#include <string_view>

namespace orvane {

// The operator's message for a base URL that is refused before any check, or
// nothing when the check and the window agree on its server. User names and
// passwords are refused too: the saved list would keep them in the clear.
std::optional<std::string> address_refusal(std::string_view base);

}  // namespace orvane
