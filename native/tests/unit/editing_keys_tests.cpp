/*
 * Compares the table of editing keys with the program's menu. The standard items of the Edit menu
 * must have their action in the table, and no key may occur twice across the table and the menu's
 * own accelerators.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <variant>

#include "menu.hpp"
#include "shell/editing_keys.hpp"

namespace {

using Key = std::tuple<bool, bool, bool, bool, std::string>;

// Comparing parsed parts lets two spellings that parse alike count as one key. A text that does
// not parse fails the test and gives an empty key.
Key key_of(std::string_view accelerator) {
  const auto parsed = shell::parse_accelerator(accelerator);
  EXPECT_TRUE(parsed) << accelerator;
  if (!parsed) return {};
  const auto& a = parsed.value();
  return {a.control, a.shift, a.alt, a.super, a.key};
}

}  // namespace

TEST(EditingKeys, EveryEntryOfTheEditMenuHasAKeyOfItsOwn) {
  const auto menu = orvane::program_menu();
  // The submenu is taken by position, so the title is asserted before its entries are used.
  const auto& edit = menu.submenus.at(1);
  ASSERT_EQ(edit.title, "Editar");
  std::set<shell::StandardAction> with_key;
  for (const auto& key : shell::editing_keys()) with_key.insert(key.action);
  for (const auto& entry : edit.entries) {
    if (const auto* item = std::get_if<shell::StandardItem>(&entry)) {
      EXPECT_TRUE(with_key.contains(item->action)) << static_cast<int>(item->action);
    }
  }

  // No key runs two things, whether of the Edit menu or of the program's own
  // entries.
  std::set<Key> taken;
  // The second member of insert's result is false when the key was already taken.
  for (const auto& key : shell::editing_keys())
    EXPECT_TRUE(taken.insert(key_of(key.accelerator)).second) << key.accelerator;
  for (const auto& submenu : menu.submenus) {
    for (const auto& entry : submenu.entries) {
      const auto* item = std::get_if<shell::MenuItem>(&entry);
      if (item && !item->accelerator.empty()) {
        EXPECT_TRUE(taken.insert(key_of(item->accelerator)).second) << item->accelerator;
      }
    }
  }
}
