#pragma once
// The build's identity, security settings and permission table.
#include "shell/config.hpp"

namespace orvane {

shell::Config build_config();

}  // namespace orvane
