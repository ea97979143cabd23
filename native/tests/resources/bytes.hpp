#pragma once
// Whole files as bytes, and a cursor over them that refuses to read past the
// end, so that a truncated file fails the test instead of reading garbage.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace resources {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

Bytes read_file(const std::filesystem::path& path);

class ByteReader {
 public:
  explicit ByteReader(ByteView bytes) : bytes_(bytes) {}

  std::uint8_t u8();
  std::uint16_t u16();  // little-endian, as Windows formats are
  std::uint32_t u32();
  std::uint32_t u32_big_endian();
  ByteView take(std::size_t count);
  // Text in four bytes, as PNG chunk and ICNS element types are.
  std::string tag();
  // Skips to the next multiple of `alignment`, counted from the first byte.
  void align(std::size_t alignment);
  void seek(std::size_t offset);

  std::size_t offset() const { return offset_; }
  bool at_end() const { return offset_ == bytes_.size(); }

 private:
  ByteView bytes_;
  std::size_t offset_ = 0;
};

}  // namespace resources
