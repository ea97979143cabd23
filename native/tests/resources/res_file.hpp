#pragma once
// The 32-bit resource file (.res) that resource compilers write: a sequence
// of entries, each a header naming type, name and language, then the data,
// both padded to four bytes. The file opens with an empty entry that marks
// it as the 32-bit form.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "bytes.hpp"

namespace resources {

// A type or name: a number, or a text when the script gave one.
using ResourceId = std::variant<std::uint16_t, std::u16string>;

struct Resource {
  ResourceId type;
  ResourceId name;
  std::uint16_t language = 0;
  std::uint16_t memory_flags = 0;
  std::uint32_t data_version = 0;
  std::uint32_t version = 0;
  std::uint32_t characteristics = 0;
  Bytes data;
};

// Every entry, the opening empty one included. Throws when a header or its
// data does not fit the file or a header's size disagrees with its fields.
std::vector<Resource> read_res(ByteView file);

}  // namespace resources
