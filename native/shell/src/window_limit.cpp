/*
 * Words the notice for one window too many, with the count taken from max_open_windows so the two
 * agree.
 */
#include "shell/window_limit.hpp"

namespace shell {

std::string window_limit_notice() {
  return "A página pediu outra janela, mas já há " + std::to_string(max_open_windows) +
         " abertas. Feche alguma para abrir outra.";
}

}  // namespace shell
