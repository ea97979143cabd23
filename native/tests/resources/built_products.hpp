#pragma once
// The products this build makes, as the build describes them
// (ORVANE_PRODUCTS_JSON), for tests that walk every product.
#include <filesystem>
#include <string>
#include <vector>

#include "accent.hpp"

namespace resources {

struct BuiltProduct {
  std::string key;
  std::string name;
  Rgb colour;                       // the accent
  std::filesystem::path icons_dir;  // native/icons-<key>
  std::filesystem::path dir;        // its generated files in the build
};

const std::vector<BuiltProduct>& built_products();

// For test names: the product's key.
std::string key_of(const BuiltProduct& product);

}  // namespace resources
