#pragma once
// The keys of the Edit menu's entries, in the menu's accelerator notation.
// A window's page sees them first, as in a browser; only a key that the page
// and its field leave alone runs the entry (the engine leaves undo and redo in
// a field to its host).
#include <span>
#include <string_view>

#include "shell/menu.hpp"

namespace shell {

struct EditingKey {
  StandardAction action;
  std::string_view accelerator;  // the first of an action's keys is the one its entry shows
};

std::span<const EditingKey> editing_keys();

}  // namespace shell
