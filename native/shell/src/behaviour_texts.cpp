/*
 * Makes the Portuguese sentences the operator reads about downloads, storage, zoom, addresses that
 * do not open and pages that fail. The functions share no state and do not call each other.
 * Sentences that carry a value come back as new strings; the fixed ones are views of literals,
 * valid for the whole run. Where a cause is chosen, the last case breaks out of its switch, so the
 * return below it also covers a value outside the enum.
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

std::string download_question_text(std::string_view file_name) {
  return "A página quer baixar o arquivo " + std::string(file_name) + ". Baixar?";
}

// `running_limit` counts only for too_many: with 3, the sentence ends "já há 3 downloads em
// andamento."
std::string download_refused_text(std::string_view file_name, DownloadRefusal why,
                                  int running_limit) {
  const std::string not_saved = "O arquivo " + std::string(file_name) + " não foi baixado: ";
  switch (why) {
    case DownloadRefusal::address:
      return not_saved + "só se baixam arquivos de servidores.";
    case DownloadRefusal::too_many:
      return not_saved + "já há " + std::to_string(running_limit) + " downloads em andamento.";
    case DownloadRefusal::disk_full:
      break;
  }
  return not_saved + "o disco está quase cheio.";
}

std::string download_stopped_text(std::string_view file_name) {
  return "O download de " + std::string(file_name) + " parou: o disco está quase cheio.";
}

std::string_view page_storage_cleared_text() {
  return "As páginas dos servidores guardaram dados demais neste computador, e eles foram "
         "apagados para o disco não encher.";
}

std::string_view disk_full_text() {
  return "O disco está quase cheio: o que for salvo agora pode se perder. Libere espaço no "
         "disco.";
}

std::string zoom_text(double level) {
  // Rounded, since 1.1 * 100 comes out slightly off 110 in floating point. The test for 100 then
  // works on a whole number, so 1.004 also reads as 100%.
  const long percent = std::lround(level * 100);
  if (percent == 100) return "Zoom em 100%.";
  return "Zoom em " + std::to_string(percent) + "%. Ctrl+0 volta ao normal.";
}

std::string unopened_address_text(std::string_view address) {
  // The engine hands addresses over serialised, in ASCII, so a cut falls
  // between characters.
  constexpr std::size_t longest = 120;
  std::string shown(address);
  // The "…" takes three bytes in UTF-8, so 117 kept plus 3 stay at 120. An address of exactly 120
  // is shown whole.
  if (shown.size() > longest) shown = shown.substr(0, longest - 3) + "…";
  return "O endereço " + shown + " não abre nesta janela.";
}

std::string_view stopped_page_detail(StopCause cause) {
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
