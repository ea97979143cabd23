#include "shell/new_window_policy.hpp"

#include "shell/local_origin.hpp"

namespace shell {

bool may_open_window_on(const Url& target, std::string_view opener_address) {
  return !is_local(target) || is_local(opener_address);
}

bool may_navigate_found_window(const Url& target, std::string_view opener_address) {
  // The shell's host belongs to the local origin alone, on whatever scheme or
  // port it is named: where the local scheme is a web one, the web's rule
  // below would otherwise let a server page send a window to the local pages.
  if (target.host() == local_host) return is_local(target) && is_local(opener_address);
  return is_web(target);
}

}  // namespace shell
