/*
 * Puts a base address through a fixed series of tests and returns the message of the first that
 * refuses it, or nothing. Backslashes and control characters are sought in the whole address, the
 * rest only in its authority.
 */
#include "address_check.hpp"

#include <algorithm>

namespace orvane {

namespace {

// Up to the first of what ends an authority for the engine; "\" ends it as
// "/" does, and is refused before it matters.
std::string_view authority_of(std::string_view base) {
  constexpr std::string_view separator = "://";
  const auto start = base.find(separator);
  // Without "://" the authority is empty, so only the tests on the whole address can refuse it.
  if (start == std::string_view::npos) return {};
  const auto rest = base.substr(start + separator.size());
  return rest.substr(0, rest.find_first_of("/\\?#"));
}

bool has_control_character(std::string_view text) {
  // Where char is signed, a byte such as 0xC3 is negative and would count as below 0x20 without
  // the cast.
  return std::ranges::any_of(
      text, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

bool has_non_ascii(std::string_view text) {
  return std::ranges::any_of(text, [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

}  // namespace

std::optional<std::string> address_refusal(std::string_view base) {
  if (base.find('\\') != std::string_view::npos)
    return "O endereço tem uma barra invertida (\\). Use a barra comum (/).";
  if (has_control_character(base))
    return "O endereço tem caracteres de controle, como tabulação ou quebra de linha.";
  const std::string_view authority = authority_of(base);
  if (authority.find('@') != std::string_view::npos)
    return "O endereço não pode levar usuário e senha. Digite só o endereço do servidor: ele "
           "mesmo pede o login, se precisar.";
  // This stands before the general "%" test, which would also stop "[fe80::1%eth0]" but with a
  // message about encoded characters.
  if (authority.starts_with('[') && authority.find('%') != std::string_view::npos)
    return "O endereço IPv6 não pode levar a zona da placa de rede (%). Use um endereço sem "
           "zona ou o nome do servidor.";
  if (authority.find('%') != std::string_view::npos)
    return "O nome do servidor não pode ter caracteres codificados (%).";
  if (has_non_ascii(authority))
    return "O nome do servidor só pode ter letras sem acento, números, pontos e hífens.";
  return std::nullopt;
}

}  // namespace orvane
