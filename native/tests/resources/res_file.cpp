/*
 * Walks a .res file from entry to entry, reading the header, checking its stated size against what
 * was consumed, then copying the data. Because entries own their data, they can outlive the file's
 * bytes.
 */
#include "res_file.hpp"

#include <stdexcept>

namespace resources {
namespace {

// A first unit of 0xFFFF announces a number in the next one; anything else is already the first
// character of a NUL-terminated text. A leading 0 therefore gives an empty text.
ResourceId read_id(ByteReader& in) {
  const std::uint16_t first = in.u16();
  if (first == 0xFFFF) {
    return in.u16();
  }
  std::u16string text;
  for (char16_t c = static_cast<char16_t>(first); c != 0; c = static_cast<char16_t>(in.u16())) {
    text.push_back(c);
  }
  return text;
}

}  // namespace

std::vector<Resource> read_res(ByteView file) {
  std::vector<Resource> entries;
  ByteReader in(file);
  while (!in.at_end()) {
    const std::size_t start = in.offset();
    const std::uint32_t data_size = in.u32();
    const std::uint32_t header_size = in.u32();
    Resource entry;
    entry.type = read_id(in);
    entry.name = read_id(in);
    // Text IDs can leave the offset at an odd multiple of 2, while the fixed fields start on a
    // multiple of 4.
    in.align(4);
    entry.data_version = in.u32();
    entry.memory_flags = in.u16();
    entry.language = in.u16();
    entry.version = in.u32();
    entry.characteristics = in.u32();
    // Padding counts too. With numeric type and name that is 8 + 4 + 4 + 16 = 32 bytes.
    if (in.offset() - start != header_size) {
      throw std::runtime_error("resource header at " + std::to_string(start) + " says " +
                               std::to_string(header_size) + " bytes but holds " +
                               std::to_string(in.offset() - start));
    }
    const ByteView data = in.take(data_size);
    entry.data.assign(data.begin(), data.end());
    in.align(4);
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace resources
