#pragma once
// The tree inside a version resource: every node is a length, a value length,
// a type (1: the value is text), a key in UTF-16 and a value, then its
// children, each starting on a four-byte boundary.
#include <cstdint>
#include <string>
#include <vector>

#include "bytes.hpp"

namespace resources {

struct VersionNode {
  std::u16string key;
  std::uint16_t type = 0;
  std::uint16_t value_length = 0;  // in characters for text, else in bytes
  Bytes value;
  std::vector<VersionNode> children;

  // The text value without its terminating NUL; throws when the value is not
  // NUL-terminated text.
  std::u16string text() const;
};

// The root node, VS_VERSION_INFO; throws when a node passes its parent's end.
VersionNode read_version_info(ByteView data);

}  // namespace resources
