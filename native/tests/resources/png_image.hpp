#pragma once
// What the icon tests need from a PNG: the header as stored, and the pixels.
#include <array>
#include <cstdint>
#include <vector>

#include "bytes.hpp"

namespace resources {

bool has_png_signature(ByteView bytes);

struct PngHeader {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint8_t bit_depth = 0;
  std::uint8_t colour_type = 0;  // 6: RGB with alpha
};

// The IHDR chunk, which must come first; throws when the signature or the
// chunk is missing.
PngHeader read_png_header(ByteView bytes);

using Rgba = std::array<std::uint8_t, 4>;

struct RgbaImage {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> pixels;  // rows top to bottom, four bytes a pixel

  Rgba at(std::uint32_t x, std::uint32_t y) const;
};

// Decodes the whole image to 8-bit RGBA; throws with libpng's message.
RgbaImage decode_png(ByteView bytes);

}  // namespace resources
