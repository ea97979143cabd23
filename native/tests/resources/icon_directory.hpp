#pragma once
// The directory of an icon: in an .ico file, where each entry points at its
// image by offset, and in an icon group resource, where each entry names its
// image resource by ID instead. The two share everything else.
#include <cstdint>
#include <vector>

#include "bytes.hpp"

namespace resources {

enum class IconDirectoryForm { file, group };

struct IconDirectoryEntry {
  unsigned width = 0;  // 256 where the directory stores 0
  unsigned height = 0;
  std::uint8_t colour_count = 0;
  std::uint8_t reserved = 0;
  std::uint16_t planes = 0;
  std::uint16_t bit_count = 0;
  std::uint32_t bytes = 0;
  std::uint32_t offset = 0;  // file form
  std::uint16_t id = 0;      // group form
};

struct IconDirectory {
  std::uint16_t reserved = 0;
  std::uint16_t type = 0;  // 1: icon
  std::vector<IconDirectoryEntry> entries;
};

// Throws when the directory passes the end of `bytes` or, for the group form,
// when bytes follow it.
IconDirectory read_icon_directory(ByteView bytes, IconDirectoryForm form);

// The image of a file-form entry; throws when it lies outside the file.
ByteView icon_image(ByteView file, const IconDirectoryEntry& entry);

}  // namespace resources
