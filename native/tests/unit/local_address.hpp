#pragma once
// Addresses on the backend's local origin, so that a table holds whichever
// scheme the backend serves its pages from.
#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "shell/local_origin.hpp"

namespace local_address {

// The origin followed by `rest`: local("/index.html"), local(":1234/").
inline std::string local(std::string_view rest) {
  return std::string(shell::local_origin) + std::string(rest);
}

// The local scheme and its ":" followed by `rest`: on_scheme("//x@app.localhost/").
inline std::string on_scheme(std::string_view rest) {
  return std::string(shell::local_scheme) + ":" + std::string(rest);
}

inline std::string upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

// The schemes either backend might serve from, but for this one's: the local
// host on any of them is another origin.
inline std::vector<std::string> other_schemes() {
  std::vector<std::string> others;
  for (const char* scheme : {"orvane", "http", "https"})
    if (scheme != shell::local_scheme) others.emplace_back(scheme);
  return others;
}

}  // namespace local_address
