#pragma once
// A product's accent, and whether a pixel is drawn in it: of its hue and
// saturated, so that lighter and darker shades count, and grey and the other
// products' accents do not.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

namespace resources {

using Rgb = std::array<std::uint8_t, 3>;

// "#22a64d" as {0x22, 0xa6, 0x4d}.
inline Rgb parse_colour(const std::string& hex) {
  if (hex.size() != 7 || hex[0] != '#') throw std::runtime_error("not a colour: " + hex);
  Rgb rgb{};
  for (std::size_t i = 0; i < 3; ++i) {
    rgb[i] = static_cast<std::uint8_t>(std::stoul(hex.substr(1 + 2 * i, 2), nullptr, 16));
  }
  return rgb;
}

// Hue in degrees, and saturation.
inline std::pair<double, double> hue_and_saturation(double r, double g, double b) {
  const double high = std::max({r, g, b});
  const double span = high - std::min({r, g, b});
  if (span == 0) return {0, 0};
  double hue = high == r ? (g - b) / span : high == g ? 2 + (b - r) / span : 4 + (r - g) / span;
  hue *= 60;
  return {hue < 0 ? hue + 360 : hue, span / high};
}

inline bool of_accent(double r, double g, double b, double alpha, const Rgb& accent) {
  const auto [hue, saturation] = hue_and_saturation(r, g, b);
  const auto [accent_hue, accent_saturation] = hue_and_saturation(accent[0], accent[1], accent[2]);
  const double apart = std::abs(hue - accent_hue);
  return alpha == 255 && saturation > 0.45 && std::min(apart, 360 - apart) < 15;
}

}  // namespace resources
