#pragma once
// The embedded files of the local origin and the answers built from them.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace shell {

struct Asset {
  std::string_view key;  // absolute path, "/index.html"
  std::string_view content_type;
  std::span<const std::uint8_t> brotli;  // the file, Brotli-compressed
};

// The table, sorted by key; it names its fallback entry, which answers every
// path that names no entry.
struct AssetTable {
  std::span<const Asset> entries;
  std::string_view fallback_key;
};

struct AssetAnswer {
  int status = 200;
  std::string content_type;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
};

// The answer to a request for `path` on the local origin. Query and fragment
// must already be cut off; a trailing "/" is ignored.
AssetAnswer answer_asset(const AssetTable& table, std::string_view path,
                         std::string_view local_origin);

// The entry for `path`, or the fallback entry.
const Asset& find_asset(const AssetTable& table, std::string_view path);

// Decompresses one entry whole; an entry that is not valid Brotli gives an
// empty text and false.
bool decompress_asset(const Asset& asset, std::string& out);

}  // namespace shell
