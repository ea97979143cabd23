#pragma once
// The shell's own question when a server (or a proxy) asks for a user and a
// password: what it says, in pt-BR, with the server's text shown as the
// server's, never as the program's.
#include <string>
#include <string_view>

namespace shell {

struct LoginRequest {
  std::string host;   // the server's, as "name:port"
  std::string realm;  // the server's own text, as it sent it
  bool proxy = false;
  bool retry = false;  // an earlier answer was refused
};

std::string login_question_text(const LoginRequest& request);
inline constexpr std::string_view login_accept = "Entrar";
inline constexpr std::string_view login_refuse = "Cancelar";
inline constexpr std::string_view login_user_hint = "Usuário";
inline constexpr std::string_view login_password_hint = "Senha";

// The server's text as one line of at most `server_text_limit` characters:
// no line breaks or other controls, no marks that reorder what follows, so
// that it cannot pass for the program's own lines.
inline constexpr std::size_t server_text_limit = 120;
std::string server_text(std::string_view text);

}  // namespace shell
