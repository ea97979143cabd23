// Each product's committed icon files: the renderer's output is checked
// here, since the build uses it as it stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "accent.hpp"
#include "built_products.hpp"
#include "bytes.hpp"
#include "icns_file.hpp"
#include "icon_directory.hpp"
#include "icon_set.hpp"
#include "png_image.hpp"

namespace resources {
namespace {

// Only alpha counts; the colour beneath may be anything.
bool transparent(Rgba p) { return p[3] == 0; }

// Opaque, with channels less than 20 apart: (200, 205, 210) passes with 10, (200, 205, 220) fails
// with 20.
bool grey(Rgba p) {
  const auto [low, high] = std::minmax({p[0], p[1], p[2]});
  return p[3] == 255 && high - low < 20;
}

int brightness(Rgba p) { return p[0] + p[1] + p[2]; }

// The call is qualified because this overload hides the one from accent.hpp inside the unnamed
// namespace.
bool of_accent(Rgba p, const Rgb& accent) {
  return resources::of_accent(p[0], p[1], p[2], p[3], accent);
}

// Where the drawing puts each part, as fractions of the side, so that one
// table serves every size; every product's symbol sits above a bar.
enum class Part { transparent, grey, accent };
// One point of the drawing and what must be there; x runs from the left edge and y from the top,
// both 0 to 1.
struct Probe {
  const char* part;
  double x;
  double y;
  Part holds;
};
constexpr Probe probes[] = {
    {"top-left corner", 0, 0, Part::transparent},
    {"top-right corner", 1, 0, Part::transparent},
    {"bottom-left corner", 0, 1, Part::transparent},
    {"bottom-right corner", 1, 1, Part::transparent},
    {"tile near the top", 0.2, 0.15, Part::grey},
    {"tile near the bottom", 0.2, 0.85, Part::grey},
    {"gap between symbol and bar", 0.5, 0.67, Part::grey},
    {"bar", 0.5, 0.78, Part::accent},
};

// On a side of 16, 0.78 falls on pixel 12. A fraction of 1 would give 16, one past the end, and is
// held at 15.
std::uint32_t pixel(double fraction, std::uint32_t side) {
  return std::min(side - 1, static_cast<std::uint32_t>(std::floor(fraction * side)));
}

Rgba sample(const RgbaImage& image, double x, double y) {
  return image.at(pixel(x, image.width), pixel(y, image.height));
}

// The share of the symbol's square, above the bar, drawn in the accent.
double accent_share_of_symbol(const RgbaImage& image, const Rgb& accent) {
  // At 16 pixels a side this covers rows 2 to 8 and columns 4 to 10, 49 pixels in all; a share
  // above 0.35 then takes at least 18 in the accent.
  int drawn = 0;
  int all = 0;
  for (std::uint32_t y = pixel(0.15, image.height); y < pixel(0.6, image.height); ++y) {
    for (std::uint32_t x = pixel(0.3, image.width); x < pixel(0.7, image.width); ++x) {
      drawn += of_accent(image.at(x, y), accent);
      ++all;
    }
  }
  return double(drawn) / all;
}

// A path below the product's icon directory, and the width and height its image must have.
struct IconFile {
  std::string name;
  unsigned side;
};

std::vector<IconFile> icon_files() {
  std::vector<IconFile> files;
  for (unsigned size : icon_sizes) {
    files.push_back({"png/" + std::to_string(size) + ".png", size});
  }
  files.push_back({"32x32.png", 32});
  files.push_back({"128x128.png", 128});
  // The @2x file is for double density, so it measures 256 pixels, not 128.
  files.push_back({"128x128@2x.png", 256});
  return files;
}

class IconFiles : public ::testing::TestWithParam<BuiltProduct> {
 protected:
  const BuiltProduct& product() const { return GetParam(); }
  std::filesystem::path file(const std::string& name) const { return product().icons_dir / name; }
  std::filesystem::path rendered(unsigned size) const {
    return rendered_png(product().icons_dir, size);
  }
};

TEST_P(IconFiles, EveryPngIsASquareRgbaTileWithTheSymbolInTheAccentAndTransparentCorners) {
  for (const auto& icon : icon_files()) {
    SCOPED_TRACE(icon.name);
    const Bytes bytes = read_file(file(icon.name));
    const PngHeader header = read_png_header(bytes);
    EXPECT_EQ(header.width, icon.side);
    EXPECT_EQ(header.height, icon.side);
    EXPECT_EQ(header.bit_depth, 8);
    // In PNG, colour type 6 is red, green and blue with alpha.
    EXPECT_EQ(header.colour_type, 6);

    const RgbaImage image = decode_png(bytes);
    for (const auto& probe : probes) {
      const Rgba p = sample(image, probe.x, probe.y);
      const bool holds = probe.holds == Part::transparent ? transparent(p)
                         : probe.holds == Part::grey      ? grey(p)
                                                          : of_accent(p, product().colour);
      // The braces turn the channels into int, which prints as a number and not as a character.
      EXPECT_TRUE(holds) << probe.part << " is rgba(" << int{p[0]} << "," << int{p[1]} << ","
                         << int{p[2]} << "," << int{p[3]} << ")";
    }
    // Brightness adds three channels, so 45 is a mean of 15 a channel: 600 over 550 passes, 590
    // over 550 does not.
    EXPECT_GT(brightness(sample(image, 0.2, 0.15)), brightness(sample(image, 0.2, 0.85)) + 45)
        << "the tile is not lighter at the top";
    // A share suits symbols of different shapes, where one fixed point might miss the drawing.
    EXPECT_GT(accent_share_of_symbol(image, product().colour), 0.35)
        << "no symbol in the accent above the bar";
  }
}

// Compares whole files, not pixels. The 128-pixel copy is left out because `icon_sizes` has no 128
// to compare it with.
TEST_P(IconFiles, PackagingCopiesAreTheRenderedSizes) {
  EXPECT_EQ(read_file(file("32x32.png")), read_file(rendered(32)));
  EXPECT_EQ(read_file(file("128x128@2x.png")), read_file(rendered(256)));
}

TEST_P(IconFiles, IcoHoldsTheSixSizesEachAsTheRenderedPng) {
  const Bytes ico = read_file(file("icon.ico"));
  const IconDirectory directory = read_icon_directory(ico, IconDirectoryForm::file);
  EXPECT_EQ(directory.reserved, 0);
  EXPECT_EQ(directory.type, 1);
  // Stops the test on a mismatch, since the loop below indexes the entries by size.
  ASSERT_EQ(directory.entries.size(), icon_sizes.size());

  // The header takes 6 bytes and each entry 16, so with six entries the first image must start at
  // 102. If it has 300 bytes, the second must start at 402: the images lie in directory order
  // without gaps.
  std::uint32_t expected_offset = 6 + 16 * icon_sizes.size();
  for (std::size_t i = 0; i < icon_sizes.size(); ++i) {
    const unsigned size = icon_sizes[i];
    const IconDirectoryEntry& entry = directory.entries[i];
    SCOPED_TRACE(size);
    expect_entry_of_size(entry, size);
    EXPECT_EQ(entry.offset, expected_offset);
    expected_offset += entry.bytes;

    const ByteView image = icon_image(ico, entry);
    // Fatal, so that the header is not read from data that is no PNG.
    ASSERT_TRUE(has_png_signature(image));
    EXPECT_EQ(read_png_header(image).width, size);
    const Bytes png = read_file(rendered(size));
    EXPECT_TRUE(std::ranges::equal(image, png)) << "payload is not png/" << size << ".png";
  }
  // After the last image the running offset must equal the file's length, which rules out trailing
  // bytes.
  EXPECT_EQ(expected_offset, ico.size()) << "bytes outside the six images";
}

TEST_P(IconFiles, IcnsHoldsFiveSizesWithTransparentCornersInTheirMasks) {
  // The elements are views into the file's bytes, which must outlive them.
  const Bytes icns = read_file(file("icon.icns"));
  const std::vector<IcnsElement> elements = read_icns(icns);
  std::vector<std::string> types;
  for (const auto& element : elements) {
    types.push_back(element.type);
  }
  // The order counts as well as the set: a missing, extra or moved element fails here.
  EXPECT_EQ(types, (std::vector<std::string>{"is32", "s8mk", "il32", "l8mk", "ih32", "h8mk", "it32",
                                             "t8mk", "ic08"}));

  // The 8-bit masks carry the alpha of the sizes up to 128, one byte a pixel.
  const struct {
    const char* type;
    std::size_t side;
  } masks[] = {{"s8mk", 16}, {"l8mk", 32}, {"h8mk", 48}, {"t8mk", 128}};
  for (const auto& mask : masks) {
    SCOPED_TRACE(mask.type);
    const auto found = std::ranges::find(elements, std::string(mask.type), &IcnsElement::type);
    ASSERT_NE(found, elements.end());
    const std::size_t side = mask.side;
    // Fatal, because the indexes below hold only for a mask of exactly side * side bytes.
    ASSERT_EQ(found->data.size(), side * side);
    // Rows follow one another, so for a side of 16 the corners are bytes 0, 15, 240 and 255.
    for (std::size_t corner : {std::size_t{0}, side - 1, side * (side - 1), side * side - 1}) {
      EXPECT_EQ(found->data[corner], 0) << "corner byte " << corner;
    }
    // For a side of 16 this is byte 136, row 8 and column 8, which must be fully opaque.
    EXPECT_EQ(found->data[side * side / 2 + side / 2], 255) << "centre";
  }

  // 256 px is stored whole, as JPEG 2000 or PNG.
  const auto large = std::ranges::find(elements, std::string("ic08"), &IcnsElement::type);
  ASSERT_NE(large, elements.end());
  const std::array<std::uint8_t, 8> jpeg2000 = {0, 0, 0, 0x0C, 'j', 'P', ' ', ' '};
  // The length is tested before the comparison, which would otherwise read past the end of a short
  // element.
  EXPECT_TRUE(has_png_signature(large->data) ||
              (large->data.size() > 8 &&
               std::equal(jpeg2000.begin(), jpeg2000.end(), large->data.begin())));
}

// The key becomes part of the test's name, so keys must differ and keep to the letters, digits and
// underscores GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(Products, IconFiles, ::testing::ValuesIn(built_products()),
                         [](const auto& row) { return key_of(row.param); });

}  // namespace
}  // namespace resources
