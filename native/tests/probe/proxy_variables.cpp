/*
 * Takes the listed variables out of the environment, keeping each value found; the destructor
 * walks the list in the same order, setting names with a saved value and unsetting the others.
 */
#include "proxy_variables.hpp"

#include <cstdlib>

#include "process_environment.hpp"

namespace orvane::harness {

ProxyVariables::ProxyVariables() {
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string name(names[i]);
    // Copied before the unset, since getenv's pointer need not outlive it.
    if (const char* value = std::getenv(name.c_str())) saved_[i] = value;
    unset_variable(name);
  }
}

ProxyVariables::~ProxyVariables() {
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string name(names[i]);
    if (saved_[i]) {
      set_variable(name, *saved_[i]);
    } else {
      unset_variable(name);
    }
  }
}

void ProxyVariables::set(std::string_view name, const std::string& value) {
  set_variable(std::string(name), value);
}

}  // namespace orvane::harness
