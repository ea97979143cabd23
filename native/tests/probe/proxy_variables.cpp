/*
 * Copies and clears the proxy variables when an object is made, and puts the copies back when it
 * is destroyed.
 */
#include "proxy_variables.hpp"

#include <cstdlib>

namespace orvane::harness {

ProxyVariables::ProxyVariables() {
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string name(names[i]);
    // The value is copied before unsetenv, which may invalidate getenv's pointer.
    if (const char* value = std::getenv(name.c_str())) saved_[i] = value;
    ::unsetenv(name.c_str());
  }
}

ProxyVariables::~ProxyVariables() {
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string name(names[i]);
    // A variable that was set but empty was saved as "", and returns as empty, not unset.
    if (saved_[i]) {
      ::setenv(name.c_str(), saved_[i]->c_str(), 1);
    } else {
      ::unsetenv(name.c_str());
    }
  }
}

void ProxyVariables::set(std::string_view name, const std::string& value) {
  ::setenv(std::string(name).c_str(), value.c_str(), 1);
}

}  // namespace orvane::harness
