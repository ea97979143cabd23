/*
 * Extends the shell's standard menu with a submenu whose item ids the menu event handler matches,
 * and forms the address its server-choosing action opens.
 */
#include "menu.hpp"

#include <string>

#include "shell/local_origin.hpp"

namespace orvane {

shell::Menu program_menu() {
  shell::Menu menu = shell::Menu::standard();
  menu.append(
      {"Servidor",
       true,
       {shell::MenuItem{std::string(choose_server_id), "Trocar de servidor\u2026", true,
                        "CmdOrCtrl+Shift+L"},
        shell::MenuItem{std::string(reload_id), "Recarregar a tela", true, "CmdOrCtrl+R"}}});
  return menu;
}

shell::Result<shell::Menu> build_menu(shell::Application&) {
  shell::Menu menu = program_menu();
  if (auto checked = shell::check_menu(menu); !checked) return checked.error();
  return menu;
}

std::optional<shell::Url> chooser_address() {
  // When parsing fails the result is empty, and the menu action then leaves the window where it
  // is.
  return shell::Url::parse(std::string(shell::local_origin) + "/index.html" + "?escolher=1");
}

}  // namespace orvane
