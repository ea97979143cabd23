/*
 * A local target opens only for a local opener, while a window already found takes http and https
 * from anyone and other schemes only from local to local.
 */
#include "shell/new_window_policy.hpp"

#include "shell/local_origin.hpp"

namespace shell {

bool may_open_window_on(const Url& target, std::string_view opener_address) {
  return !is_local(target) || is_local(opener_address);
}

bool may_navigate_found_window(const Url& target, std::string_view opener_address) {
  const std::string scheme = target.scheme();
  if (scheme == "http" || scheme == "https") return true;
  return is_local(target) && is_local(opener_address);
}

}  // namespace shell
