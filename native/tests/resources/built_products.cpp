/*
 * Reads the product table on first use and keeps the rows marked as built for later calls; if
 * reading throws, the next call tries again.
 */
#include "built_products.hpp"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace resources {

const std::vector<BuiltProduct>& built_products() {
  static const std::vector<BuiltProduct> products = [] {
    std::ifstream in(ORVANE_PRODUCTS_JSON);
    const auto table = nlohmann::json::parse(in).at("products");
    std::vector<BuiltProduct> built;
    for (const auto& [key, row] : table.items()) {
      // Skipped before its other fields are read, so such a row may lack them.
      if (!row.at("built").get<bool>()) continue;
      built.push_back({key, row.at("name"), parse_colour(row.at("colour")),
                       row.at("icons_dir").get<std::string>(), row.at("dir").get<std::string>()});
    }
    if (built.empty()) throw std::runtime_error("no product in " ORVANE_PRODUCTS_JSON);
    return built;
  }();
  return products;
}

std::string key_of(const BuiltProduct& product) { return product.key; }

}  // namespace resources
