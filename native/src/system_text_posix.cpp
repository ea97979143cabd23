#include <langinfo.h>

#include <clocale>
#include <cstring>
#include <system_error>

#include "system_text.hpp"

namespace orvane {

// A locale that names no language (C, C.UTF-8, POSIX) has the C library's
// own English text.
std::string system_text(int error) {
  static const locale_t system = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(nullptr));
  const std::string_view name = system ? nl_langinfo_l(_NL_LOCALE_NAME(LC_MESSAGES), system) : "C";
  if (name == "C" || name == "POSIX" || name.starts_with("C.")) {
    if (const char* text = strerrordesc_np(error)) return text;
  } else if (system) {
    return strerror_l(error, system);
  }
  return std::system_category().message(error);
}

}  // namespace orvane
