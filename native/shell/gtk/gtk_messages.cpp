#include "gtk_messages.hpp"

#include <glib.h>
#include <gtk/gtk.h>

#include <clocale>

#include "shell/languages.hpp"

namespace shell::gtk {

void speak_portuguese() {
  std::setlocale(LC_ALL, "");
  gtk_disable_setlocale();
  if (std::setlocale(LC_MESSAGES, message_locales[0])) return;
  // Without a pt-BR locale on the system, LANGUAGE chooses the catalogue,
  // which the C library reads under any locale but C.
  const char* current = std::setlocale(LC_MESSAGES, nullptr);
  if (!current || !names_a_language(current)) std::setlocale(LC_MESSAGES, message_locales[1]);
  g_setenv("LANGUAGE", message_language, TRUE);
}

}  // namespace shell::gtk
