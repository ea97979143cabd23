/*
 * Reads PNG data in two independent ways: the header fields straight from the stored bytes, and
 * the pixels through libpng's simplified API. Failures in either surface as exceptions. Decoding
 * yields tightly packed RGBA rows, which the pixel lookup relies on for its index.
 */
#include "png_image.hpp"

#include <png.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

namespace resources {
namespace {

constexpr std::array<std::uint8_t, 8> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Lets a unique_ptr clean up a png_image that lives on the stack: it frees what libpng attached,
// not the struct itself.
struct ImageRelease {
  void operator()(png_image* image) const { png_image_free(image); }
};

}  // namespace

bool has_png_signature(ByteView bytes) {
  return bytes.size() >= signature.size() &&
         std::equal(signature.begin(), signature.end(), bytes.begin());
}

PngHeader read_png_header(ByteView bytes) {
  if (!has_png_signature(bytes)) {
    throw std::runtime_error("no PNG signature");
  }
  ByteReader in(bytes);
  in.take(signature.size());
  const std::uint32_t length = in.u32_big_endian();
  // IHDR data are 13 bytes: two 4-byte sides and five single bytes, of which the first two are
  // read below.
  if (in.tag() != "IHDR" || length != 13) {
    throw std::runtime_error("the first PNG chunk is not IHDR");
  }
  PngHeader header;
  header.width = in.u32_big_endian();
  header.height = in.u32_big_endian();
  header.bit_depth = in.u8();
  header.colour_type = in.u8();
  return header;
}

Rgba RgbaImage::at(std::uint32_t x, std::uint32_t y) const {
  // Both sides are checked, since an x past the row would otherwise land silently in the next row.
  if (x >= width || y >= height) {
    throw std::out_of_range("pixel outside the image");
  }
  // Widened before multiplying, so large images do not overflow 32 bits. At width 4, pixel (1, 2)
  // starts at (2 * 4 + 1) * 4 = 36.
  const std::size_t i = (std::size_t{y} * width + x) * 4;
  return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

RgbaImage decode_png(ByteView bytes) {
  png_image image{};
  // libpng checks this field, so it must be set before the first call; the other fields start at
  // zero.
  image.version = PNG_IMAGE_VERSION;
  // Frees what libpng holds on every path out, the throwing ones included.
  const std::unique_ptr<png_image, ImageRelease> release(&image);
  if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
    throw std::runtime_error(std::string("PNG: ") + image.message);
  }
  // Set between the two calls: the first fills in the file's own format, and both the buffer size
  // and the conversion below depend on this one.
  image.format = PNG_FORMAT_RGBA;
  RgbaImage out;
  out.width = image.width;
  out.height = image.height;
  out.pixels.resize(PNG_IMAGE_SIZE(image));
  // A row stride of 0 means rows without padding, matching the size reserved above.
  if (png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr) == 0) {
    throw std::runtime_error(std::string("PNG: ") + image.message);
  }
  return out;
}

}  // namespace resources
