/*
 * Checks the program's menu as data, then what choosing its entries does. The menu is the shell's
 * standard one with a submenu added at the end, and its entries carry the ids that the handler
 * compares. The handler runs against a FakeShell, whose state records each call made on a window
 * as text, so a test opens windows by label, sends an id and compares the recorded calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_shell.hpp"
#include "menu.hpp"
#include "menu_handler.hpp"
#include "shell/local_origin.hpp"

namespace {

std::vector<std::string> titles(const shell::Menu& menu) {
  std::vector<std::string> out;
  for (const auto& submenu : menu.submenus) out.push_back(submenu.title);
  return out;
}

}  // namespace

TEST(ProgramMenu, IsTheStandardMenuWithServidorLast) {
  const auto menu = orvane::program_menu();
  EXPECT_EQ(titles(menu),
            (std::vector<std::string>{"Arquivo", "Editar", "Janela", "Ajuda", "Servidor"}));
  const auto standard = shell::Menu::standard();
  // The added submenu comes last, so index i means the same submenu in both menus. Only the number
  // of entries is compared here, not their contents.
  for (std::size_t i = 0; i < standard.submenus.size(); ++i)
    EXPECT_EQ(menu.submenus[i].entries.size(), standard.submenus[i].entries.size())
        << standard.submenus[i].title;
  EXPECT_TRUE(menu.submenus.back().enabled);
  EXPECT_TRUE(shell::check_menu(menu).ok());
}

TEST(ProgramMenu, ServidorHoldsTheTwoActionsInOrder) {
  const auto menu = orvane::program_menu();
  const auto& servidor = menu.submenus.back();
  // Stops the test on another count, since the loop below reads entries 0 and 1.
  ASSERT_EQ(servidor.entries.size(), 2u);
  struct Expected {
    const char* id;
    const char* label;
    const char* accelerator;
    const char* key;
    bool shift;
  };
  const Expected expected[] = {
      // The label ends in the one character U+2026, not in three full stops.
      {"trocar-servidor", "Trocar de servidor\xE2\x80\xA6", "CmdOrCtrl+Shift+L", "l", true},
      {"recarregar", "Recarregar a tela", "CmdOrCtrl+R", "r", false},
  };
  for (std::size_t i = 0; i < 2; ++i) {
    // An entry is a variant, so the pointer is null when it holds something other than an item.
    const auto* item = std::get_if<shell::MenuItem>(&servidor.entries[i]);
    ASSERT_NE(item, nullptr) << i;
    EXPECT_EQ(item->id, expected[i].id);
    EXPECT_EQ(item->label, expected[i].label);
    EXPECT_TRUE(item->enabled) << item->id;
    EXPECT_EQ(item->accelerator, expected[i].accelerator);
    // The accelerator is also parsed, because its text alone does not show which keys it stands
    // for: "CmdOrCtrl+Shift+L" must give control, shift and the key "l" in lower case.
    const auto accelerator = shell::parse_accelerator(item->accelerator);
    ASSERT_TRUE(accelerator) << accelerator.error().message;
    EXPECT_TRUE(accelerator.value().control) << item->id;
    EXPECT_EQ(accelerator.value().shift, expected[i].shift) << item->id;
    EXPECT_FALSE(accelerator.value().alt || accelerator.value().super) << item->id;
    EXPECT_EQ(accelerator.value().key, expected[i].key);
  }
}

TEST(ProgramMenu, BuilderReturnsTheProgramMenu) {
  FakeShell shell;
  const auto menu = orvane::build_menu(shell.app);
  ASSERT_TRUE(menu) << menu.error().message;
  EXPECT_EQ(titles(menu.value()), titles(orvane::program_menu()));
  // Building the menu must not touch any window.
  EXPECT_TRUE(shell.state->calls.empty());
}

TEST(ProgramMenu, ChooserAddressIsTheStartPageWithTheChoosingQuery) {
  const auto address = orvane::chooser_address();
  ASSERT_TRUE(address);
  // The expected text is put together from the local origin, since its scheme depends on the
  // backend.
  EXPECT_EQ(address->text(), std::string(shell::local_origin) + "/index.html?escolher=1");
  EXPECT_EQ(address->path(), "/index.html");
  EXPECT_EQ(address->query(), "escolher=1");
}

TEST(MenuHandler, ActsOnTheMainWindowOnly) {
  struct Case {
    const char* id;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"recarregar", {"principal reload"}},
      {"trocar-servidor",
       {"principal navigate " + std::string(shell::local_origin) + "/index.html?escolher=1"}},
      // Ids are compared whole and case-sensitively.
      {"Recarregar", {}},
      {"recarregar ", {}},
      {"trocar_servidor", {}},
      {"", {}},
  };
  for (const auto& c : cases) {
    FakeShell shell;
    // Another window is opened before the main one, so a handler that took the first window it
    // found would show up in the calls.
    shell.state->open("jrelatorios");
    shell.state->open("principal");
    orvane::handle_menu_event(shell.app, {c.id});
    EXPECT_EQ(shell.state->calls, c.calls) << '"' << c.id << '"';
  }
}

// The open window must not stand in for the missing main one.
TEST(MenuHandler, DoesNothingWithoutAMainWindow) {
  FakeShell shell;
  shell.state->open("jrelatorios");
  orvane::handle_menu_event(shell.app, {"recarregar"});
  orvane::handle_menu_event(shell.app, {"trocar-servidor"});
  EXPECT_TRUE(shell.state->calls.empty());
}
