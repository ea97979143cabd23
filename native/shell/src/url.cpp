/*
 * Splits a URL into scheme, authority, path and query, and compares origins. parse checks the text
 * once and records offsets into the Url's own copy; the accessors cut their parts from it on
 * demand. Origin::of builds on those accessors and drops default ports, so that equal origins
 * compare equal. path, query and port_text return views into the Url, which must outlive them.
 */
#include "shell/url.hpp"

#include <algorithm>
#include <cctype>

namespace shell {

namespace {

std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return out;
}

bool is_scheme_char(char c, bool first) {
  if (std::isalpha(static_cast<unsigned char>(c))) return true;
  return !first &&
         (std::isdigit(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.');
}

}  // namespace

Url::Url(std::string text) : text_(std::move(text)) {}

std::optional<Url> Url::parse(std::string_view text) {
  const auto colon = text.find(':');
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  // The first character must be a letter; digits, "+", "-" and "." may follow.
  for (std::size_t i = 0; i < colon; ++i)
    if (!is_scheme_char(text[i], i == 0)) return std::nullopt;
  // Refuses spaces and control characters anywhere in the text, not only in the scheme; bytes
  // above 0x7f pass.
  for (char c : text)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return std::nullopt;

  Url url{std::string(text)};
  url.scheme_end_ = colon;
  std::size_t pos = colon + 1;
  // Without "//" the authority stays empty and the path starts right after the colon:
  // "about:blank" has the path "blank".
  url.authority_begin_ = url.authority_end_ = pos;
  if (text.substr(pos, 2) == "//") {
    url.authority_begin_ = pos + 2;
    // A search that finds nothing gives npos, which min turns into the end of the text.
    url.authority_end_ = std::min(text.find_first_of("/?#", url.authority_begin_), text.size());
    pos = url.authority_end_;
  }
  url.path_end_ = std::min(text.find_first_of("?#", pos), text.size());
  url.query_end_ = url.path_end_;
  if (url.path_end_ < text.size() && text[url.path_end_] == '?')
    url.query_end_ = std::min(text.find('#', url.path_end_), text.size());
  return url;
}

std::string Url::scheme() const { return lower(std::string_view(text_).substr(0, scheme_end_)); }

std::string Url::host() const {
  auto authority =
      std::string_view(text_).substr(authority_begin_, authority_end_ - authority_begin_);
  if (const auto at = authority.rfind('@'); at != std::string_view::npos)
    authority.remove_prefix(at + 1);
  // The colons inside an IPv6 literal are no port separator, so the host runs through "]" and
  // keeps its brackets.
  if (!authority.empty() && authority.front() == '[') {
    const auto close = authority.find(']');
    return lower(
        authority.substr(0, close == std::string_view::npos ? authority.size() : close + 1));
  }
  return lower(authority.substr(0, authority.find(':')));
}

std::optional<std::string_view> Url::port_text() const {
  auto authority =
      std::string_view(text_).substr(authority_begin_, authority_end_ - authority_begin_);
  if (const auto at = authority.rfind('@'); at != std::string_view::npos)
    authority.remove_prefix(at + 1);
  // A "]" closes only an IPv6 literal; elsewhere it is part of the port's
  // text, which then is no number.
  const auto close = authority.starts_with('[') ? authority.find(']') : std::string_view::npos;
  const auto colon = authority.rfind(':');
  if (colon == std::string_view::npos || (close != std::string_view::npos && colon < close))
    return std::nullopt;
  return authority.substr(colon + 1);
}

bool Url::names_port() const { return port_text().has_value(); }

std::optional<int> Url::port() const {
  const auto text = port_text();
  if (!text) return std::nullopt;
  int port = 0;
  const auto digits = *text;
  if (digits.empty() || digits.size() > 5) return std::nullopt;
  for (char c : digits) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    port = port * 10 + (c - '0');
  }
  if (port > 65535) return std::nullopt;
  return port;
}

std::string_view Url::path() const {
  return std::string_view(text_).substr(authority_end_, path_end_ - authority_end_);
}

std::string_view Url::query() const {
  // Equal offsets mean there was no "?"; a "?" with nothing after it also gives an empty view.
  if (query_end_ == path_end_) return {};
  return std::string_view(text_).substr(path_end_ + 1, query_end_ - path_end_ - 1);
}

namespace {

std::optional<int> explicit_port(const std::string& scheme, std::optional<int> port) {
  if ((scheme == "http" && port == 80) || (scheme == "https" && port == 443)) return std::nullopt;
  return port;
}

}  // namespace

Origin Origin::of(const Url& url) {
  const std::string scheme = url.scheme();
  return {scheme, url.host(), explicit_port(scheme, url.port())};
}

std::string Origin::serialise() const {
  return scheme + "://" + host + (port ? ":" + std::to_string(*port) : "");
}

bool Origin::contains(const Url& url) const {
  // A port that is not a number is no port of this origin's.
  if (url.names_port() && !url.port()) return false;
  // This origin's own port is reduced as well, since its fields may hold a default port written
  // out.
  return of(url) == Origin{scheme, host, explicit_port(scheme, port)};
}

}  // namespace shell
