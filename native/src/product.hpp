#pragma once
// What names the product a build serves. Its one definition is a unit
// generated for each product from the tree's product table; the rest of the
// program is the same for every product.
#include <string_view>

namespace orvane {

struct Product {
  std::string_view key;                 // what `produto` answers: the role of the servers it opens
  std::string_view name;                // display name, "Orvane Playout"
  std::string_view identifier;          // data directory, application id, X11 class, desktop entry
  std::string_view program;             // the executable's name, also the package's
  std::string_view colour;              // its accent, "#rrggbb": start page, icons, recovery page
  std::string_view icon_resource_path;  // the GResource folder of its window icon
};

extern const Product this_product;

}  // namespace orvane
