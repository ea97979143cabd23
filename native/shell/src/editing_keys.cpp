/*
 * Holds the fixed table of editing actions and their accelerators and lends it out as a span.
 */
#include "shell/editing_keys.hpp"

#include <array>

namespace shell {

namespace {

using A = StandardAction;
// Redo has two entries, so an action does not identify a single key.
constexpr std::array keys{
    EditingKey{A::undo, "CmdOrCtrl+Z"},       EditingKey{A::redo, "CmdOrCtrl+Shift+Z"},
    EditingKey{A::redo, "CmdOrCtrl+Y"},       EditingKey{A::cut, "CmdOrCtrl+X"},
    EditingKey{A::copy, "CmdOrCtrl+C"},       EditingKey{A::paste, "CmdOrCtrl+V"},
    EditingKey{A::select_all, "CmdOrCtrl+A"},
};

}  // namespace

std::span<const EditingKey> editing_keys() { return keys; }

}  // namespace shell
