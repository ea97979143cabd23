/*
 * Answers requests for pages and their files from a table of Brotli-compressed entries.
 * answer_asset finds the entry for a path, unpacks it into the body and turns a failed unpacking
 * into status 500. A path the table lacks gets the fallback entry rather than an error. The lookup
 * is a binary search, so the entries must be sorted by key.
 */
#include "shell/assets.hpp"

#include <brotli/decode.h>

#include <algorithm>
#include <memory>

namespace shell {

namespace {

struct DecoderDestroy {
  void operator()(BrotliDecoderState* state) const { BrotliDecoderDestroyInstance(state); }
};
using Decoder = std::unique_ptr<BrotliDecoderState, DecoderDestroy>;

}  // namespace

const Asset& find_asset(const AssetTable& table, std::string_view path) {
  // "/a/" is looked up as "/a", while "/" alone stays as it is.
  if (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  const auto by_key = [](const Asset& a, std::string_view key) { return a.key < key; };
  auto it = std::lower_bound(table.entries.begin(), table.entries.end(), path, by_key);
  // lower_bound gives the first key not below the path, which on a miss is another entry or the
  // end. The second search is not checked, so the table must hold an entry for fallback_key.
  if (it == table.entries.end() || it->key != path)
    it = std::lower_bound(table.entries.begin(), table.entries.end(), table.fallback_key, by_key);
  return *it;
}

// The decoder gets the whole input at once, so a request for more input means a truncated stream:
// it ends the loop and counts as failure.
bool decompress_asset(const Asset& asset, std::string& out) {
  out.clear();
  const Decoder decoder(BrotliDecoderCreateInstance(nullptr, nullptr, nullptr));
  if (!decoder) return false;
  BrotliDecoderState* state = decoder.get();
  const std::uint8_t* next_in = asset.brotli.data();
  std::size_t available_in = asset.brotli.size();
  BrotliDecoderResult result = BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT;
  while (result == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) {
    // With no output buffer offered, the decoder keeps what it unpacks to itself, and
    // BrotliDecoderTakeOutput hands over whatever is ready.
    std::size_t available_out = 0;
    result = BrotliDecoderDecompressStream(state, &available_in, &next_in, &available_out, nullptr,
                                           nullptr);
    std::size_t size = 0;
    const std::uint8_t* chunk = BrotliDecoderTakeOutput(state, &size);
    out.append(reinterpret_cast<const char*>(chunk), size);
  }
  // Bytes after the end of the stream mean the entry is not what was stored.
  if (result != BROTLI_DECODER_RESULT_SUCCESS || available_in != 0) {
    // Drops the part already unpacked, so a failure leaves `out` empty.
    out.clear();
    return false;
  }
  return true;
}

AssetAnswer answer_asset(const AssetTable& table, std::string_view path,
                         std::string_view local_origin) {
  const Asset& asset = find_asset(table, path);
  AssetAnswer answer;
  answer.content_type = std::string(asset.content_type);
  answer.headers = {{"Content-Type", answer.content_type},
                    {"Access-Control-Allow-Origin", std::string(local_origin)}};
  if (!decompress_asset(asset, answer.body)) answer.status = 500;
  return answer;
}

}  // namespace shell
