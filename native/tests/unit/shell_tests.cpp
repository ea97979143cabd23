/*
 * Checks Menu::standard(), stopping at a wrong count before a title is indexed.
 */
#include <gtest/gtest.h>

#include "shell/menu.hpp"

TEST(Menu, StandardMenuHasTheFourTitles) {
  const auto menu = shell::Menu::standard();
  ASSERT_EQ(menu.submenus.size(), 4u);
  EXPECT_EQ(menu.submenus[0].title, "File");
  EXPECT_EQ(menu.submenus[3].title, "Help");
}
