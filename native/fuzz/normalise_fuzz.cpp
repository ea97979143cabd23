// Any text the operator can type, or a page can hand over as `endereco`.
#include <cctype>

#include "check.hpp"
#include "normalise.hpp"

namespace {

std::size_t count(std::string_view text, std::string_view part) {
  std::size_t n = 0;
  for (auto at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view address = fuzz::text_of(data, size);
  const std::string base = orvane::normalise(address);

  fuzz::require(base.find("://") != std::string::npos, "a base URL has a scheme separator");
  fuzz::require(!base.ends_with('/'), "a base URL never ends in /");
  fuzz::require(base.size() <= address.size() + std::string_view("http://:8080").size(),
                "normalising adds at most a scheme and a port");
  if (address.find("://") == std::string_view::npos)
    fuzz::require(base.starts_with("http://"), "an address without a scheme gets http://");
  // With one scheme separator, the port goes on the end unless the text
  // after it has a ":" already: either way it has one now.
  if (count(base, "://") == 1)
    fuzz::require(base.find(':', base.find("://") + 3) != std::string::npos,
                  "what follows the scheme names a port");

  // A saved base URL is probed again under the same address.
  const auto last = static_cast<unsigned char>(base.back());
  if (count(base, "://") == 1 && last < 0x80 && std::isalnum(last))
    fuzz::require(orvane::normalise(base) == base, "a base URL normalises to itself");
  return 0;
}
