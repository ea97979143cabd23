// Any path a request on the local origin can carry gets the file of inicio/
// it names, or the start page, whole, and nothing else. The expectation is
// read from the files themselves, not from the table built from them.
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "assets.hpp"
#include "check.hpp"
#include "shell/local_origin.hpp"

namespace {

namespace fs = std::filesystem;

struct File {
  std::string type;
  std::string bytes;
};

std::string contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The start page under "/index.html" and "/", and each script module and
// image the product embeds (ORVANE_ASSET_FILES, paths in inicio/) under
// "/<path>".
const std::map<std::string, File>& served_files() {
  static const auto files = [] {
    const fs::path root(ORVANE_INICIO_DIR);
    std::map<std::string, File> found;
    found["/index.html"] = found["/"] = {"text/html", contents(root / "index.html")};
    std::istringstream names(ORVANE_ASSET_FILES);
    for (std::string name; std::getline(names, name, ',');) {
      if (name.ends_with(".png")) found["/" + name] = {"image/png", contents(root / name)};
      if (name.ends_with(".mjs")) found["/" + name] = {"text/javascript", contents(root / name)};
    }
    fuzz::require(found.size() >= 6,
                  "inicio/ holds the start page, its module and at least three logos");
    return found;
  }();
  return files;
}

const File& expected_for(std::string_view path) {
  const auto& files = served_files();
  if (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  const auto named = files.find(std::string(path));
  return named == files.end() ? files.at("/index.html") : named->second;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view path = fuzz::text_of(data, size);
  const auto answer = shell::answer_asset(orvane::embedded_assets, path, shell::local_origin);
  fuzz::require(answer.status == 200, "every path is answered with 200");
  const File& expected = expected_for(path);
  fuzz::require(answer.content_type == expected.type, "the type is the named file's");
  fuzz::require(answer.body == expected.bytes,
                "the content is the named file's whole, or the start page's");
  fuzz::require(answer.headers.size() == 2 && answer.headers[0].second == answer.content_type &&
                    answer.headers[1].second == shell::local_origin,
                "an answer carries its type and the local origin, nothing else");
  return 0;
}
