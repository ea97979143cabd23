// Any path a request on the local origin can carry gets the entry it names
// or the start page, whole, and nothing else.
#include "assets.hpp"
#include "check.hpp"
#include "shell/local_origin.hpp"

namespace {

const shell::AssetAnswer& start_page() {
  static const auto answer =
      shell::answer_asset(orvane::embedded_assets, "/index.html", shell::local_origin);
  return answer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view path = fuzz::text_of(data, size);
  const auto answer = shell::answer_asset(orvane::embedded_assets, path, shell::local_origin);
  fuzz::require(answer.status == 200, "every path is answered with 200");
  fuzz::require(!answer.body.empty(), "every answer carries content");
  fuzz::require(answer.headers.size() == 2 && answer.headers[0].second == answer.content_type &&
                    answer.headers[1].second == shell::local_origin,
                "an answer carries its type and the local origin, nothing else");

  std::string_view key = path;
  if (key.size() > 1 && key.back() == '/') key.remove_suffix(1);
  bool names_entry = false;
  for (const auto& entry : orvane::embedded_assets.entries) names_entry |= entry.key == key;
  if (!names_entry) {
    fuzz::require(answer.content_type == "text/html" && answer.body == start_page().body,
                  "a path that names no entry gets the start page");
  } else {
    fuzz::require(answer.content_type != "text/html" || answer.body == start_page().body,
                  "the only HTML entry is the start page");
  }
  return 0;
}
