// The toolkit's and the engine's own texts, as their translation catalogues
// give them once the backend has chosen pt-BR, under each locale an
// operator's station may have.
#include <gtest/gtest.h>
#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "gtk_messages.hpp"

TEST(Messages, TheToolkitAndTheEngineSpeakPortugueseUnderAnyLocale) {
  // As the toolkit and the engine bind their catalogues at their start.
  for (const char* domain : {"gtk40", "WebKitGTK-6.0"}) bind_textdomain_codeset(domain, "UTF-8");
  for (const char* lang : {"C", "C.UTF-8", "en_US.UTF-8", "pt_BR.UTF-8", "POSIX"}) {
    setenv("LANG", lang, 1);
    unsetenv("LANGUAGE");
    setenv("LC_ALL", lang, 1);
    std::setlocale(LC_ALL, "");
    const std::string numbers = std::setlocale(LC_NUMERIC, nullptr);
    shell::gtk::speak_portuguese();
    EXPECT_STREQ(dgettext("gtk40", "Credits"), "Créditos") << lang;
    EXPECT_STREQ(dgettext("gtk40", "Created by"), "Criado por") << lang;
    EXPECT_STREQ(dgettext("WebKitGTK-6.0", "Authentication Required"), "Autenticação necessária")
        << lang;
    EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), numbers) << lang;
  }
}
