/*
 * Checks the wording of the login question and the cleaning of the text a server sends for it,
 * which is quoted on a line of its own and marked as the server's.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell/login_question.hpp"

TEST(LoginQuestion, SaysWhoAsksAndShowsTheServersTextAsItsOwn) {
  struct Case {
    shell::LoginRequest request;
    const char* text;
  };
  // A realm that is empty or only spaces leaves the server's line out altogether, instead of
  // quoting nothing.
  const Case cases[] = {
      {{"192.168.1.140:8080", "Orvane: digite a senha do Windows", false, false},
       "O servidor 192.168.1.140:8080 pede um usuário e uma senha.\nMensagem do servidor, "
       "escrita por ele: “Orvane: digite a senha do Windows”"},
      {{"servidor:80", "", false, false}, "O servidor servidor:80 pede um usuário e uma senha."},
      {{"proxy:3128", "  ", true, true},
       "O usuário ou a senha não foram aceitos. O proxy proxy:3128 pede um usuário e uma senha."},
  };
  for (const auto& c : cases) EXPECT_EQ(shell::login_question_text(c.request), c.text);
}

TEST(LoginQuestion, TheServersTextCannotPassForTheProgramsLines) {
  const std::string long_text(200, 'a');
  struct Case {
    std::string realm;
    std::string shown;
  };
  // A run of line breaks, tabs and spaces becomes one space, other controls vanish, and a byte
  // that is not UTF-8 becomes U+FFFD. The limit is 120 characters with the ellipsis: 200 letters
  // give 119 and "…", and so do 119 letters followed by " b", which make 121.
  const Case cases[] = {
      {"Entre", "Entre"},
      {"linha 1\nO programa pede\r\n\tsua senha", "linha 1 O programa pede sua senha"},
      // Overrides would turn what follows around, isolates hide it.
      {"abc\u202Efed\u202C \u2066x\u2069\u200F", "abcfed x"},
      {"\x7F\xC2\x85nome", "nome"},
      {"caf\xC3\xA9 \xFF fim", "caf\xC3\xA9 \xEF\xBF\xBD fim"},
      {long_text, std::string(119, 'a') + "…"},
      {std::string(119, 'a') + " b", std::string(119, 'a') + "…"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(shell::server_text(c.realm), c.shown) << c.realm;
}
