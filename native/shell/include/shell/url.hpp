#pragma once
// A URL split into its serialised parts. Addresses reach the shell already
// serialised by the web engine, so the parts are taken as they stand: nothing
// is decoded, so nothing can be smuggled past a comparison by encoding it.
#include <optional>
#include <string>
#include <string_view>

namespace shell {

class Url {
 public:
  // Absolute URLs only: a scheme, ":", and the rest. "scheme://authority/path"
  // and opaque forms such as "about:blank" both parse.
  static std::optional<Url> parse(std::string_view text);

  const std::string& text() const { return text_; }
  std::string scheme() const;  // lower case
  std::string host() const;    // lower case, brackets of an IPv6 literal kept
  // None when the authority names no port, or names one that is no number
  // from 0 to 65535; `names_port` tells the two apart.
  std::optional<int> port() const;
  bool names_port() const;
  // From the end of the authority up to "?" or "#", percent-encoding kept.
  std::string_view path() const;
  std::string_view query() const;  // without "?", empty when none

 private:
  explicit Url(std::string text);
  // What follows the host's ":", if there is one.
  std::optional<std::string_view> port_text() const;
  std::string text_;
  std::size_t scheme_end_ = 0;  // index of ":"
  std::size_t authority_begin_ = 0;
  std::size_t authority_end_ = 0;  // == authority_begin_ when there is none
  std::size_t path_end_ = 0;
  std::size_t query_end_ = 0;
};

// The scheme, host and port of one origin, compared as parsed and
// case-insensitively. A port that is the scheme's default counts as none, as
// the engine serialises it.
struct Origin {
  std::string scheme;
  std::string host;
  std::optional<int> port;
  static Origin of(const Url& url);
  std::string serialise() const;
  bool contains(const Url& url) const;
  friend bool operator==(const Origin&, const Origin&) = default;
};

}  // namespace shell
