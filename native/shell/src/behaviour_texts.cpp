/*
 * Builds the Portuguese sentences the shell shows about downloads, zoom, addresses that did not
 * open, pages that stopped and servers that gave no answer. Each text depends on the arguments
 * alone.
 */
#include "shell/behaviour_texts.hpp"

#include <cmath>

namespace shell {

std::string download_saved_text(std::string_view path) {
  return "Arquivo salvo em " + std::string(path) + ".";
}

std::string download_failed_text(std::string_view file_name) {
  return "O arquivo " + std::string(file_name) + " não foi baixado.";
}

std::string zoom_text(double level) {
  // Rounded rather than truncated, because products fall just short: 1.15 * 100 comes out slightly
  // below 115. The test below uses the rounded value, so 0.999 also reads as 100%.
  const long percent = std::lround(level * 100);
  if (percent == 100) return "Zoom em 100%.";
  return "Zoom em " + std::to_string(percent) + "%. Ctrl+0 volta ao normal.";
}

std::string unopened_address_text(std::string_view address) {
  // The engine hands addresses over serialised, in ASCII, so a cut falls
  // between characters.
  constexpr std::size_t longest = 120;
  std::string shown(address);
  // The ellipsis takes three bytes in UTF-8, so 117 bytes of address and the mark make exactly
  // 120.
  if (shown.size() > longest) shown = shown.substr(0, longest - 3) + "…";
  return "O endereço " + shown + " não abre nesta janela.";
}

std::string_view stopped_page_detail(StopCause cause) {
  // With no default label, a cause without a case of its own leaves the switch and gets the
  // general sentence, as a crash does.
  switch (cause) {
    case StopCause::memory_limit:
      return "A página passou do limite de memória.";
    case StopCause::unresponsive:
      return "A página parou de responder.";
    case StopCause::crashed:
      break;
  }
  return "A página fechou de repente.";
}

std::string_view no_answer_detail(NoAnswer why) {
  // Reasons without a more exact text end at the general sentence after the switch.
  switch (why) {
    case NoAnswer::refused:
      return "O servidor recusou a conexão: o programa dele pode estar parado.";
    case NoAnswer::name_unknown:
      return "O nome do servidor não foi encontrado na rede.";
    case NoAnswer::timed_out:
      return "O servidor demorou demais para responder.";
    case NoAnswer::no_route:
      return "Não há caminho pela rede até o servidor.";
    case NoAnswer::closed:
      return "O servidor fechou a conexão antes de responder.";
    case NoAnswer::other:
      break;
  }
  return "O servidor não respondeu.";
}

}  // namespace shell
