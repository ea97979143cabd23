/*
 * Tells the shell's own pages from web pages.
 */
#include "shell/local_origin.hpp"

#include <string>

namespace shell {

bool is_local(const Url& url) {
  static const Origin local{std::string(local_scheme), std::string(local_host), std::nullopt};
  return local.contains(url);
}

bool is_local(std::string_view address) {
  const auto url = Url::parse(address);
  return url && is_local(*url);
}

bool is_web(const Url& url) {
  const std::string scheme = url.scheme();
  // The local test matters when the local scheme is itself http or https, since the scheme alone
  // would then pass.
  return (scheme == "http" || scheme == "https") && !url.host().empty() && !is_local(url);
}

}  // namespace shell
