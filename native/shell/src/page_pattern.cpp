/*
 * Builds a pattern for all of an origin's pages, leaving out its port.
 */
#include "shell/page_pattern.hpp"

namespace shell {

std::string pages_pattern(const Origin& origin) {
  return Origin{origin.scheme, origin.host, std::nullopt}.serialise() + "/*";
}

}  // namespace shell
