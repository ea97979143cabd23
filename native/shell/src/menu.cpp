/*
 * Holds the standard menu and its labels, checks a menu and prepares its titles for the menu bar.
 * check_menu() runs each accelerator that is present through parse_accelerator(), so both accept
 * the same spellings. Labels and titles are plain text until menu_bar_titles() adds the mnemonic
 * marks.
 */
#include "shell/menu.hpp"

#include <algorithm>
#include <cctype>
#include <set>

namespace shell {

Menu Menu::standard() {
  using A = StandardAction;
  Menu menu;
  menu.append({"Arquivo", true, {StandardItem{A::close_window}, StandardItem{A::quit}}});
  menu.append({"Editar",
               true,
               {StandardItem{A::undo}, StandardItem{A::redo}, Separator{}, StandardItem{A::cut},
                StandardItem{A::copy}, StandardItem{A::paste}, StandardItem{A::select_all}}});
  menu.append({"Janela",
               true,
               {StandardItem{A::minimise}, StandardItem{A::maximise}, StandardItem{A::full_screen},
                StandardItem{A::close_window}}});
  menu.append({"Ajuda", true, {StandardItem{A::about}}});
  return menu;
}

std::string_view standard_label(StandardAction action) {
  using A = StandardAction;
  switch (action) {
    case A::close_window:
      return "Fechar janela";
    case A::quit:
      return "Sair";
    case A::undo:
      return "Desfazer";
    case A::redo:
      return "Refazer";
    case A::cut:
      return "Recortar";
    case A::copy:
      return "Copiar";
    case A::paste:
      return "Colar";
    case A::select_all:
      return "Selecionar tudo";
    case A::minimise:
      return "Minimizar";
    case A::maximise:
      return "Maximizar";
    case A::full_screen:
      return "Tela cheia";
    case A::about:
      return "Sobre";
  }
  return {};
}

std::string about_title(std::string_view name) { return "Sobre o " + std::string(name); }

// Reads modifiers up to the last plus sign, then exactly one key, ignoring case.
// "CmdOrCtrl+Shift+F5" sets control and shift and gives the key "F5". Modifiers may come in any
// order, and repeating one changes nothing.
Result<Accelerator> parse_accelerator(std::string_view text) {
  const auto invalid = [&] { return Error{"invalid accelerator: " + std::string(text)}; };
  Accelerator accel;
  std::size_t begin = 0;
  // The bound includes text.size() so that "Ctrl+" takes one more turn with an empty word and is
  // rejected as having no key.
  while (begin <= text.size()) {
    auto end = text.find('+', begin);
    // "Ctrl++" names the plus key.
    if (end == begin && end + 1 == text.size()) end = std::string_view::npos;
    const auto token = text.substr(begin, end == std::string_view::npos ? text.npos : end - begin);
    std::string word(token);
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    const bool last = end == std::string_view::npos;
    if (!last) {
      if (word == "cmdorctrl" || word == "commandorcontrol" || word == "ctrl" || word == "control")
        accel.control = true;
      else if (word == "shift")
        accel.shift = true;
      else if (word == "alt" || word == "option")
        accel.alt = true;
      else if (word == "super" || word == "meta" || word == "cmd" || word == "command")
        accel.super = true;
      else
        return invalid();
      begin = end + 1;
      continue;
    }
    if (word.empty()) return invalid();
    // One key, one name: "Ctrl++" and "Ctrl+Plus" are the same accelerator.
    if (word == "+" || word == "plus")
      accel.key = "plus";
    else if (word.size() == 1)
      accel.key = word;
    else if ((word[0] == 'f') && word.size() <= 3 &&
             std::all_of(word.begin() + 1, word.end(),
                         [](unsigned char c) { return std::isdigit(c); }))
      accel.key = std::string(1, 'F') + word.substr(1);
    else
      return invalid();
    return accel;
  }
  return invalid();
}

// Stops at the first fault. Ids must be unique across the whole menu, not just within a submenu;
// an accelerator may be left empty.
Status check_menu(const Menu& menu) {
  std::set<std::string> ids;
  for (const auto& submenu : menu.submenus)
    for (const auto& entry : submenu.entries)
      if (const auto* item = std::get_if<MenuItem>(&entry)) {
        // The insert both tests for a repeat and records the id.
        if (item->id.empty() || !ids.insert(item->id).second)
          return Error{"menu item id missing or repeated: " + item->id};
        if (!item->accelerator.empty())
          if (auto accel = parse_accelerator(item->accelerator); !accel) return accel.error();
      }
  return ok();
}

// Marks the first ASCII letter in each title that no earlier title has taken. For the standard
// menu this gives "_Arquivo", "_Editar", "_Janela" and "Aj_uda", since A and J are gone by then. A
// title whose letters are all taken stays unmarked.
std::vector<std::string> menu_bar_titles(const Menu& menu) {
  std::vector<std::string> titles;
  std::string taken;
  for (const auto& submenu : menu.submenus) {
    std::string shown;
    bool marked = false;
    for (const char c : submenu.title) {
      const char key = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      // Bytes of a multi-byte UTF-8 character are passed over, so a mark cannot split one.
      const bool letter = static_cast<unsigned char>(c) < 0x80 && std::isalpha(key);
      if (!marked && letter && taken.find(key) == std::string::npos) {
        shown += '_';
        taken += key;
        marked = true;
      }
      shown += c;
      // A literal underscore is doubled, or GTK would read it as a mnemonic mark.
      if (c == '_') shown += '_';
    }
    titles.push_back(std::move(shown));
  }
  return titles;
}

}  // namespace shell
