/*
 * Answers two questions about stored page data: whether a move goes from a local address to a web
 * one, and whether a data name is the host of a server's address.
 */
#include "shell/stored_data.hpp"

#include <algorithm>
#include <cctype>
#include <string>

#include "shell/local_origin.hpp"
#include "shell/url.hpp"

namespace shell {

namespace {

// The engine names an IPv6 host without its brackets.
std::string bare_host(const Url& url) {
  std::string host = url.host();
  if (host.size() > 2 && host.front() == '[' && host.back() == ']')
    host = host.substr(1, host.size() - 2);
  return host;
}

}  // namespace

bool drops_workers_first(std::string_view from, std::string_view to) {
  const auto target = Url::parse(to);
  return is_local(from) && target && is_web(*target);
}

bool holds_data_of(std::string_view name, std::string_view base) {
  const auto server = Url::parse(base);
  if (!server || !is_web(*server)) return false;
  const std::string host = bare_host(*server);
  // Only the name is lowered, as Url::host already gives lower case. Lengths must match too, so
  // "a.example" does not match "example".
  return std::equal(name.begin(), name.end(), host.begin(), host.end(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == b;
  });
}

}  // namespace shell
