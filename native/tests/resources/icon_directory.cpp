/*
 * Decodes both forms of icon directory with one loop, and cuts an image out of an .ico file by the
 * offset and size in its entry.
 */
#include "icon_directory.hpp"

#include <stdexcept>

namespace resources {
namespace {

// One byte cannot hold 256, so 0 stands for it; 48 stays 48.
unsigned side(std::uint8_t stored) { return stored == 0 ? 256 : stored; }

}  // namespace

IconDirectory read_icon_directory(ByteView bytes, IconDirectoryForm form) {
  ByteReader in(bytes);
  IconDirectory directory;
  directory.reserved = in.u16();
  directory.type = in.u16();
  const std::uint16_t count = in.u16();
  for (std::uint16_t i = 0; i < count; ++i) {
    IconDirectoryEntry entry;
    entry.width = side(in.u8());
    entry.height = side(in.u8());
    entry.colour_count = in.u8();
    entry.reserved = in.u8();
    entry.planes = in.u16();
    entry.bit_count = in.u16();
    entry.bytes = in.u32();
    // The forms differ in this last field alone: 4 bytes make a 16-byte entry, 2 bytes a 14-byte
    // one.
    if (form == IconDirectoryForm::file) {
      entry.offset = in.u32();
    } else {
      entry.id = in.u16();
    }
    directory.entries.push_back(entry);
  }
  // In the file form the images follow the directory, so leftover bytes are normal there.
  if (form == IconDirectoryForm::group && !in.at_end()) {
    throw std::runtime_error("bytes after the icon group directory");
  }
  return directory;
}

ByteView icon_image(ByteView file, const IconDirectoryEntry& entry) {
  ByteReader in(file);
  in.seek(entry.offset);
  return in.take(entry.bytes);
}

}  // namespace resources
