#pragma once
// The application menu: the shell's standard menu and the program's own
// "Servidor" submenu, the same in every window.
#include <optional>
#include <string_view>

#include "shell/application.hpp"
#include "shell/menu.hpp"
#include "shell/url.hpp"

namespace orvane {

inline constexpr std::string_view choose_server_id = "trocar-servidor";
inline constexpr std::string_view reload_id = "recarregar";

// The standard menu with "Servidor" appended as its last title.
shell::Menu program_menu();

// The menu builder the shell calls once while it builds the application; a
// menu the shell could not render is an error.
shell::Result<shell::Menu> build_menu(shell::Application& app);

// The start page in choosing mode: with this query it does not reopen the
// last server by itself.
std::optional<shell::Url> chooser_address();

}  // namespace orvane
