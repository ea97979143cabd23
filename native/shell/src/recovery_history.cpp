#include "shell/recovery_history.hpp"

#include "shell/local_origin.hpp"

namespace shell {

std::string recovery_page_uri(std::string_view address) {
  return is_local(address) ? "about:blank" : std::string(address);
}

RetryLoad retry_load(std::string_view address, std::string_view entry) {
  return !address.empty() && entry == address ? RetryLoad::reload : RetryLoad::load_address;
}

PageNavigation page_navigation(std::string_view address, std::string_view target, bool reload) {
  const bool to_address = !address.empty() && target == address;
  if (reload && to_address) return PageNavigation::engine_tries;
  if (reload || to_address) return PageNavigation::shell_tries;
  return PageNavigation::elsewhere;
}

bool repeatable_unasked(std::string_view method) { return method == "GET" || method == "HEAD"; }

}  // namespace shell
