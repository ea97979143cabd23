#pragma once
// What the libcurl the program links says of a server, for the failures
// whose text is libcurl's own: its words, and its limits, differ between
// releases.
#include <optional>
#include <string>

namespace orvane::harness {

// The failure text of a bare libcurl GET of `base`'s /api/papel; empty when
// the GET succeeds, or when its one response head grows past `head_limit`
// bytes before libcurl refuses it itself.
std::string libcurl_words(const std::string& base,
                          std::optional<std::size_t> head_limit = std::nullopt);

// `text` with "{libcurl}" replaced by libcurl_words(base), and
// "{libcurl's limit, else: OURS}" by libcurl's words where its own limit
// refuses a head before the probe's 64 KiB would, otherwise by OURS.
std::string with_libcurl_words(std::string text, const std::string& base);

}  // namespace orvane::harness
