#include "gtk_messages.hpp"

#include <glib.h>

#include <clocale>

#include "shell/languages.hpp"

namespace shell::gtk {

void speak_portuguese() {
  for (const char* locale : message_locales)
    if (std::setlocale(LC_MESSAGES, locale)) break;
  g_setenv("LANGUAGE", message_language, TRUE);
}

}  // namespace shell::gtk
