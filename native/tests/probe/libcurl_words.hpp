#pragma once
// What the libcurl the program links says of a server, for the failures
// whose text is libcurl's own: its words differ between releases.
#include <string>

namespace orvane::harness {

// The failure text of a bare libcurl GET of `base`'s /api/papel, empty when
// the GET succeeds.
std::string libcurl_words(const std::string& base);

// `text` with "{libcurl}" replaced by libcurl_words(base).
std::string with_libcurl_words(std::string text, const std::string& base);

}  // namespace orvane::harness
