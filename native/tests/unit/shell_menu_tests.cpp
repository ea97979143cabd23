#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "shell/menu.hpp"

namespace {

struct Parsed {
  const char* text;
  bool control, shift, alt, super;
  const char* key;
};

}  // namespace

TEST(Accelerator, ReadsModifiersAndKey) {
  // Names match in any letter case; Option sets alt and Meta sets super. The key is brought to one
  // form: L becomes l, and f12 becomes F12.
  const Parsed cases[] = {
      {"CmdOrCtrl+Shift+L", true, true, false, false, "l"},
      {"CmdOrCtrl+R", true, false, false, false, "r"},
      {"CommandOrControl+r", true, false, false, false, "r"},
      {"ctrl+shift+alt+super+1", true, true, true, true, "1"},
      {"Control+Option+Meta+X", true, false, true, true, "x"},
      {"F5", false, false, false, false, "F5"},
      {"Shift+f12", false, true, false, false, "F12"},
      // "+" is both the separator and a key: the plus key, however it is written.
      {"Ctrl++", true, false, false, false, "plus"},
      {"Ctrl+Plus", true, false, false, false, "plus"},
      {"Ctrl+Shift+PLUS", true, true, false, false, "plus"},
  };
  for (const auto& c : cases) {
    const auto parsed = shell::parse_accelerator(c.text);
    // Stops before value() is read from a failed parse.
    ASSERT_TRUE(parsed) << c.text << ": " << parsed.error().message;
    const auto& a = parsed.value();
    EXPECT_EQ(a.control, c.control) << c.text;
    EXPECT_EQ(a.shift, c.shift) << c.text;
    EXPECT_EQ(a.alt, c.alt) << c.text;
    EXPECT_EQ(a.super, c.super) << c.text;
    EXPECT_EQ(a.key, c.key) << c.text;
  }
}

TEST(Accelerator, RefusesWhatNamesNoSingleKey) {
  // A final + is the plus key only after a separator: Ctrl++ is Ctrl and plus, while Ctrl+ and
  // Ctrl+Shift+ end with no key. Spaces are not trimmed, and XY is more than one key.
  const char* cases[] = {"",           "Ctrl+",   "Hyper+X",     "Ctrl+Shift",
                         "Ctrl++X",    "+Ctrl+X", "Ctrl+Shift+", "Ctrl+XY",
                         "Ctrl+F1234", "Ctrl+ L", "Ctrl+Fx"};
  for (const char* text : cases) {
    const auto parsed = shell::parse_accelerator(text);
    ASSERT_FALSE(parsed) << '"' << text << '"';
    EXPECT_EQ(parsed.error().message, std::string("invalid accelerator: ") + text);
  }
}

TEST(MenuCheck, RefusesMissingOrRepeatedIdsAndBadAccelerators) {
  // Each case adds to the standard menu, which is checked alone below, so an error in a case
  // points to the added submenu.
  const auto with = [](shell::Submenu submenu) {
    auto menu = shell::Menu::standard();
    menu.append(std::move(submenu));
    return menu;
  };
  EXPECT_TRUE(shell::check_menu(shell::Menu::standard()).ok());
  // The separator has no id and must not count as a missing one. An empty accelerator is accepted
  // here although parse_accelerator refuses an empty text, so it has to be skipped before parsing.
  EXPECT_TRUE(shell::check_menu(with({"S",
                                      true,
                                      {shell::MenuItem{"a", "A", true, ""}, shell::Separator{},
                                       shell::MenuItem{"b", "B", true, "Ctrl+B"}}}))
                  .ok());

  struct Case {
    shell::Menu menu;
    const char* error;
  };
  // An empty id leaves the message ending after the colon. The third case repeats an id across two
  // submenus, so ids must be unique in the whole menu and not just within one submenu.
  const Case cases[] = {
      {with({"S", true, {shell::MenuItem{"", "A", true, ""}}}),
       "menu item id missing or repeated: "},
      {with(
           {"S", true, {shell::MenuItem{"a", "A", true, ""}, shell::MenuItem{"a", "B", true, ""}}}),
       "menu item id missing or repeated: a"},
      {[&] {
         auto menu = with({"S", true, {shell::MenuItem{"a", "A", true, ""}}});
         menu.append({"T", true, {shell::MenuItem{"a", "A2", true, ""}}});
         return menu;
       }(),
       "menu item id missing or repeated: a"},
      {with({"S", true, {shell::MenuItem{"a", "A", true, "Hyper+A"}}}),
       "invalid accelerator: Hyper+A"},
  };
  for (const auto& c : cases) {
    const auto checked = shell::check_menu(c.menu);
    ASSERT_FALSE(checked) << c.error;
    EXPECT_EQ(checked.error().message, c.error);
  }
}

TEST(StandardMenu, SpeaksPortugueseInTitlesAndEntries) {
  using A = shell::StandardAction;
  struct Expected {
    const char* title;
    std::vector<std::optional<A>> entries;  // nullopt: a separator
  };
  const Expected expected[] = {
      {"Arquivo", {A::close_window, A::quit}},
      {"Editar", {A::undo, A::redo, std::nullopt, A::cut, A::copy, A::paste, A::select_all}},
      {"Janela", {A::minimise, A::maximise, A::full_screen, A::close_window}},
      {"Ajuda", {A::about}},
  };
  const auto menu = shell::Menu::standard();
  ASSERT_EQ(menu.submenus.size(), std::size(expected));
  for (std::size_t i = 0; i < menu.submenus.size(); ++i) {
    const auto& submenu = menu.submenus[i];
    EXPECT_EQ(submenu.title, expected[i].title);
    std::vector<std::optional<A>> entries;
    for (const auto& entry : submenu.entries)
      entries.push_back(std::holds_alternative<shell::Separator>(entry)
                            ? std::nullopt
                            : std::optional(std::get<shell::StandardItem>(entry).action));
    EXPECT_EQ(entries, expected[i].entries) << submenu.title;
  }

  const std::pair<A, const char*> labels[] = {
      {A::close_window, "Fechar janela"},
      {A::quit, "Sair"},
      {A::undo, "Desfazer"},
      {A::redo, "Refazer"},
      {A::cut, "Recortar"},
      {A::copy, "Copiar"},
      {A::paste, "Colar"},
      {A::select_all, "Selecionar tudo"},
      {A::minimise, "Minimizar"},
      {A::maximise, "Maximizar"},
      {A::full_screen, "Tela cheia"},
      {A::about, "Sobre"},
  };
  for (const auto& [action, label] : labels)
    EXPECT_EQ(shell::standard_label(action), label) << static_cast<int>(action);
  EXPECT_EQ(shell::about_title("Orvane Playout"), "Sobre o Orvane Playout");
}

TEST(MenuBarTitles, EachTitleTakesTheFirstLetterNoTitleBeforeItTook) {
  struct Case {
    std::vector<std::string> titles;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {{"Arquivo", "Editar", "Janela", "Ajuda", "Servidor"},
       {"_Arquivo", "_Editar", "_Janela", "Aj_uda", "_Servidor"}},
      {{"Ária", "aba"}, {"Á_ria", "_aba"}},
      {{"a_b", "ab"}, {"_a__b", "a_b"}},
      {{"Ab", "ba", "AB"}, {"_Ab", "_ba", "AB"}},
      {{"", "123"}, {"", "123"}},
  };
  for (const auto& c : cases) {
    shell::Menu menu;
    for (const auto& title : c.titles) menu.append({title, true, {}});
    EXPECT_EQ(shell::menu_bar_titles(menu), c.shown) << c.titles.front();
  }
}
