/*
 * Runs a bare libcurl GET against a test server and puts the failure text it gets into an expected
 * message. with_libcurl_words finds the placeholder and calls libcurl_words, whose two callbacks
 * count the head's bytes and drop the body. In the limit form, an empty text from libcurl_words
 * means that libcurl did not refuse the head first, so the words written in the placeholder stay.
 */
#include "libcurl_words.hpp"

#include <string_view>

#include "curl_handles.hpp"

namespace orvane::harness {

namespace {

// The probe's limit of a response head.
constexpr std::size_t probe_head_limit = 64 * 1024;

// Passed to count_head through CURLOPT_HEADERDATA; past_limit tells libcurl_words that the
// callback ended the transfer, not libcurl.
struct HeadCount {
  std::optional<std::size_t> limit;
  std::size_t bytes = 0;
  bool past_limit = false;
};

std::size_t count_head(char*, std::size_t size, std::size_t count, void* data) {
  auto& head = *static_cast<HeadCount*>(data);
  head.bytes += size * count;
  if (head.limit && head.bytes > *head.limit) {
    head.past_limit = true;
    // A count other than the one handed in makes libcurl abort the transfer.
    return 0;
  }
  return size * count;
}

std::size_t discard(char*, std::size_t size, std::size_t count, void*) { return size * count; }

}  // namespace

std::string libcurl_words(const std::string& base, std::optional<std::size_t> head_limit) {
  const CurlEasy easy(curl_easy_init());
  if (!easy) return curl_easy_strerror(CURLE_FAILED_INIT);
  // Stays empty when libcurl has no detail to add; the return below then falls back on the general
  // text for the code.
  char error[CURL_ERROR_SIZE] = "";
  HeadCount head{head_limit};
  const std::string url = base + "/api/papel";
  curl_easy_setopt(easy.get(), CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy.get(), CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(easy.get(), CURLOPT_PROXY, "");
  curl_easy_setopt(easy.get(), CURLOPT_HTTP_VERSION, long{CURL_HTTP_VERSION_1_1});
  curl_easy_setopt(easy.get(), CURLOPT_NOSIGNAL, 1L);
  // A server that stalls must not stall the test.
  curl_easy_setopt(easy.get(), CURLOPT_TIMEOUT_MS, 5000L);
  curl_easy_setopt(easy.get(), CURLOPT_HEADERFUNCTION, &count_head);
  curl_easy_setopt(easy.get(), CURLOPT_HEADERDATA, &head);
  curl_easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, &discard);
  const CURLcode code = curl_easy_perform(easy.get());
  // libcurl before 8.6 refuses an over-long header line as out of memory,
  // which the probe reports as its own limit.
  const bool line_refused = head_limit && code == CURLE_OUT_OF_MEMORY;
  if (code == CURLE_OK || head.past_limit || line_refused) return {};
  return *error != '\0' ? error : curl_easy_strerror(code);
}

std::string with_libcurl_words(std::string text, const std::string& base) {
  constexpr std::string_view words = "{libcurl}";
  constexpr std::string_view limit = "{libcurl's limit, else: ";
  // The two markers differ right after "{libcurl", so neither is found in place of the other. One
  // marker is replaced per text, the first found.
  if (const auto at = text.find(words); at != std::string::npos) {
    text.replace(at, words.size(), libcurl_words(base));
  } else if (const auto from = text.find(limit); from != std::string::npos) {
    // The first brace after the marker closes it, so the words inside cannot hold one themselves.
    const auto to = text.find('}', from);
    const std::string ours = text.substr(from + limit.size(), to - from - limit.size());
    const std::string theirs = libcurl_words(base, probe_head_limit);
    text.replace(from, to + 1 - from, theirs.empty() ? ours : theirs);
  }
  return text;
}

}  // namespace orvane::harness
