/*
 * Splits an icns file into its typed elements after checking the magic and the total length. The
 * element data are views into `file`, which must outlive them.
 */
#include "icns_file.hpp"

#include <stdexcept>

namespace resources {

std::vector<IcnsElement> read_icns(ByteView file) {
  ByteReader in(file);
  if (in.tag() != "icns" || in.u32_big_endian() != file.size()) {
    throw std::runtime_error("not an icns file of its own length");
  }
  std::vector<IcnsElement> elements;
  while (!in.at_end()) {
    IcnsElement element;
    element.type = in.tag();
    const std::uint32_t length = in.u32_big_endian();
    // Checked before the subtraction below, which is unsigned: a length of 7 would wrap to
    // 4294967295.
    if (length < 8) {
      throw std::runtime_error("icns element " + element.type + " shorter than its header");
    }
    element.data = in.take(length - 8);
    elements.push_back(element);
  }
  return elements;
}

}  // namespace resources
