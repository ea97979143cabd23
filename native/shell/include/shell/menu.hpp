#pragma once
// The application menu as data; the backend renders it and turns the
// accelerator notation into its own.
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "shell/result.hpp"

namespace shell {

// Entries of the shell's standard menu; the backend carries them out itself.
enum class StandardAction {
  close_window,
  quit,
  undo,
  redo,
  cut,
  copy,
  paste,
  select_all,
  minimise,
  maximise,
  full_screen,
  about,
};

struct MenuItem {
  std::string id;  // handed back unchanged in the menu event
  std::string label;
  bool enabled = true;
  std::string accelerator;  // "CmdOrCtrl+Shift+L"; empty for none
};
struct StandardItem {
  StandardAction action;
};
// The label the backend shows for a standard entry.
std::string_view standard_label(StandardAction action);
// The title of the About window of the product `name`.
std::string about_title(std::string_view name);

struct Separator {};
using MenuEntry = std::variant<MenuItem, StandardItem, Separator>;

struct Submenu {
  std::string title;
  bool enabled = true;
  std::vector<MenuEntry> entries;
};

struct Menu {
  std::vector<Submenu> submenus;
  // "Arquivo", "Editar", "Janela", "Ajuda": the operator reads pt-BR in the
  // menus as everywhere else.
  static Menu standard();
  void append(Submenu submenu) { submenus.push_back(std::move(submenu)); }
};

struct MenuEvent {
  std::string id;
};

struct Accelerator {
  bool control = false;
  bool shift = false;
  bool alt = false;
  bool super = false;
  std::string key;  // one character in lower case, or a key name ("F5", "plus")
};
// "CmdOrCtrl+Shift+L" and the like; CmdOrCtrl and CommandOrControl mean
// Control off macOS.
Result<Accelerator> parse_accelerator(std::string_view text);

// The menu bar's titles as the backend shows them, each with "_" before its
// access key (Alt and the key opens it): the first ASCII letter of the title
// that no title before it took; a title with none left has no key. "_" in a
// title is doubled, so that it shows as itself.
std::vector<std::string> menu_bar_titles(const Menu& menu);

// The ids of the items of `menu` that carry an id of the program's, checked
// to be unique: the backend keys its actions by them.
Status check_menu(const Menu& menu);

}  // namespace shell
