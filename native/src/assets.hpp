#pragma once
// The start page and its images, compressed into the program at build time.
#include "shell/assets.hpp"

namespace orvane {
extern const shell::AssetTable embedded_assets;
}
