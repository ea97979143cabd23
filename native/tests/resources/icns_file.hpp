#pragma once
// The macOS icon file: "icns", the file's length, then elements of a
// four-letter type, a length that counts its own eight bytes, and data; all
// lengths big-endian.
#include <string>
#include <vector>

#include "bytes.hpp"

namespace resources {

struct IcnsElement {
  std::string type;
  ByteView data;
};

// Throws when the magic is wrong, the stored length is not the file's, or an
// element passes the end.
std::vector<IcnsElement> read_icns(ByteView file);

}  // namespace resources
