#pragma once
// Sets the proxy variables of this process for the length of a test, all of
// them unset unless the test sets one, and puts back what was there.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::harness {

class ProxyVariables {
 public:
  ProxyVariables();
  ~ProxyVariables();
  ProxyVariables(const ProxyVariables&) = delete;
  ProxyVariables& operator=(const ProxyVariables&) = delete;

  void set(std::string_view name, const std::string& value);

  static constexpr std::array<std::string_view, 8> names{"NO_PROXY",   "no_proxy",    "ALL_PROXY",
                                                         "all_proxy",  "HTTPS_PROXY", "https_proxy",
                                                         "HTTP_PROXY", "http_proxy"};

 private:
  std::array<std::optional<std::string>, names.size()> saved_;
};

}  // namespace orvane::harness
