#include "shell/shown_addresses.hpp"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "shell/local_origin.hpp"

namespace shell {

bool engine_may_show(const Url& url) {
  // The local scheme is the backend's, known only at link time.
  const std::string_view schemes[] = {"http", "https", "about", "data", "blob", local_scheme};
  return std::ranges::find(schemes, url.scheme()) != std::end(schemes);
}

}  // namespace shell
