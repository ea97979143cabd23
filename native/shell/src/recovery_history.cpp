#include "shell/recovery_history.hpp"

#include "shell/local_origin.hpp"

namespace shell {

std::string recovery_page_uri(std::string_view address) {
  return is_local(address) ? "about:blank" : std::string(address);
}

RetryLoad retry_load(std::string_view address, std::string_view entry) {
  return !address.empty() && entry == address ? RetryLoad::reload : RetryLoad::load_address;
}

}  // namespace shell
