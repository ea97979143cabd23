#pragma once
// The six sizes every icon container carries, where a product's PNGs are,
// and what a directory entry of each says.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "icon_directory.hpp"

namespace resources {

inline constexpr std::array<unsigned, 6> icon_sizes = {16, 24, 32, 48, 64, 256};

inline std::filesystem::path rendered_png(const std::filesystem::path& icons_dir, unsigned size) {
  return icons_dir / "png" / (std::to_string(size) + ".png");
}

// Square, 32 bits a pixel with alpha, no palette.
inline void expect_entry_of_size(const IconDirectoryEntry& entry, unsigned size) {
  EXPECT_EQ(entry.width, size);
  EXPECT_EQ(entry.height, size);
  EXPECT_EQ(entry.colour_count, 0);
  EXPECT_EQ(entry.reserved, 0);
  EXPECT_EQ(entry.planes, 1);
  EXPECT_EQ(entry.bit_count, 32);
}

}  // namespace resources
