#pragma once
// The program's side of the command bridge: `produto`, `testar_servidor` and
// `esquecer_servidor`.
#include <vector>

#include "shell/bridge.hpp"
#include "shell/config.hpp"

namespace orvane {

// The set of the permission table that holds the three commands.
inline constexpr const char* commands_set = "orvane:default";

// The commands the bridge may route here, each with the set that grants it;
// the bridge refuses every other name before it reaches the handler.
std::vector<shell::CommandDeclaration> declared_commands();

// Takes the three commands and answers them, `testar_servidor` once its check
// is done; any other name is left to the bridge, which rejects it.
bool handle_command(shell::Call& call);

}  // namespace orvane
