#pragma once
// The menu as data turned into Win32 menus: a bar for each window (a menu
// belongs to one window) and one accelerator table, with one command number
// for each entry.
#include <windows.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "shell/menu.hpp"
#include "win32_handles.hpp"

namespace shell::win32 {

// A program entry's id, or the standard entry that the backend carries out.
using MenuCommand = std::variant<std::string, StandardAction>;

// The key that an accelerator names, or none for a key Win32 has no code for.
std::optional<ACCEL> accelerator_key(const Accelerator& accelerator, WORD command);
// "Ctrl+Shift+L": how a menu entry shows its key.
std::wstring accelerator_text(const Accelerator& accelerator);

class MenuCommands {
 public:
  // Command numbers start here, above the system's own.
  static constexpr WORD first_command = 0x1000;

  explicit MenuCommands(Menu menu);

  MenuPtr make_bar() const;
  AcceleratorsPtr make_accelerators() const;
  const MenuCommand* find(WORD command) const;

 private:
  struct Entry {
    MenuCommand command;
    std::wstring label;
    std::optional<Accelerator> accelerator;  // the key it runs by
    std::optional<Accelerator> shown;        // the key its label names
    bool enabled = true;
  };
  Menu menu_;
  std::vector<Entry> entries_;  // in the menu's order, numbered from first_command
};

}  // namespace shell::win32
