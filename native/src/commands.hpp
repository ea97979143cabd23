#pragma once
// The program's side of the command bridge: `produto`, `testar_servidor` and
// `esquecer_servidor`.
#include <array>
#include <string_view>

#include "shell/bridge.hpp"

namespace orvane {

inline constexpr std::array<std::string_view, 3> command_names{"produto", "testar_servidor",
                                                               "esquecer_servidor"};

// Takes the two commands and answers them, `testar_servidor` once its check
// is done; any other name is left to the bridge, which rejects it.
bool handle_command(shell::Call& call);

}  // namespace orvane
