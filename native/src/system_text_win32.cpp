#include <system_error>

#include "system_text.hpp"

namespace orvane {

// Windows words its errors in the language of the user's interface, which
// the program does not change.
std::string system_text(int error) { return std::system_category().message(error); }

}  // namespace orvane
