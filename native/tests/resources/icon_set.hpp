#pragma once
// The six sizes every icon container carries, and where their PNGs are.
#include <array>
#include <filesystem>
#include <string>

namespace resources {

inline constexpr std::array<unsigned, 6> icon_sizes = {16, 24, 32, 48, 64, 256};

inline std::filesystem::path icons_dir() { return ORVANE_ICONS_DIR; }

inline std::filesystem::path rendered_png(unsigned size) {
  return icons_dir() / "png" / (std::to_string(size) + ".png");
}

}  // namespace resources
