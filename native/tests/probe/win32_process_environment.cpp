#include <cstdlib>

#include "process_environment.hpp"

namespace orvane::harness {

// The C runtime's copy and the system's are both changed, so getenv and
// GetEnvironmentVariable agree. Windows ignores the case of names.
void set_variable(const std::string& name, const std::string& value) {
  ::_putenv_s(name.c_str(), value.c_str());
}

// An empty value removes the variable.
void unset_variable(const std::string& name) { ::_putenv_s(name.c_str(), ""); }

}  // namespace orvane::harness
