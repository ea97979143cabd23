#pragma once
// The Playout build's identity, security settings and permission table.
#include <string_view>

#include "shell/config.hpp"

namespace orvane {

inline constexpr std::string_view product_key = "playout";

shell::Config build_config();

}  // namespace orvane
