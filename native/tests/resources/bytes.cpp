/*
 * Loads files whole and decodes integers, tags and slices from them at a moving offset. Reads go
 * through `take`, which checks the bounds and advances, so the offset never passes the end. Slices
 * are views into the caller's bytes, which must outlive them.
 */
#include "bytes.hpp"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace resources {

Bytes read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    throw std::runtime_error("cannot open " + path.string());
  }
  // Stream buffer iterators copy the bytes as they are, without skipping whitespace as formatted
  // input would.
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

ByteView ByteReader::take(std::size_t count) {
  // Compares with what is left, because `offset_ + count` could wrap around. With 10 bytes and
  // offset 8, a count of 3 exceeds 2 and throws, leaving the offset unmoved.
  if (count > bytes_.size() - offset_) {
    throw std::out_of_range("read of " + std::to_string(count) + " bytes at offset " +
                            std::to_string(offset_) + " passes the end at " +
                            std::to_string(bytes_.size()));
  }
  const ByteView taken = bytes_.subspan(offset_, count);
  offset_ += count;
  return taken;
}

std::uint8_t ByteReader::u8() { return take(1)[0]; }

std::uint16_t ByteReader::u16() {
  const ByteView b = take(2);
  // The low byte comes first: 0x34 0x12 gives 0x1234.
  return static_cast<std::uint16_t>(b[0] | b[1] << 8);
}

std::uint32_t ByteReader::u32() {
  const ByteView b = take(4);
  // Widened to unsigned before shifting, since a top byte of 0x80 or more would reach the sign bit
  // of an int.
  return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
         static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

std::uint32_t ByteReader::u32_big_endian() {
  const ByteView b = take(4);
  return static_cast<std::uint32_t>(b[0]) << 24 | static_cast<std::uint32_t>(b[1]) << 16 |
         static_cast<std::uint32_t>(b[2]) << 8 | static_cast<std::uint32_t>(b[3]);
}

std::string ByteReader::tag() {
  const ByteView b = take(4);
  return std::string(b.begin(), b.end());
}

void ByteReader::align(std::size_t alignment) {
  // At offset 10 with alignment 4 the rest is 2, so 2 bytes are skipped. `alignment` must not be
  // 0.
  const std::size_t rest = offset_ % alignment;
  if (rest != 0) {
    take(alignment - rest);
  }
}

void ByteReader::seek(std::size_t offset) {
  // The end itself is a valid target and makes `at_end` true; seeking backwards is allowed.
  if (offset > bytes_.size()) {
    throw std::out_of_range("seek to " + std::to_string(offset) + " passes the end at " +
                            std::to_string(bytes_.size()));
  }
  offset_ = offset;
}

}  // namespace resources
