#include "libcurl_words.hpp"

#include <string_view>

#include "curl_handles.hpp"

namespace orvane::harness {

namespace {
std::size_t discard(char*, std::size_t size, std::size_t count, void*) { return size * count; }
}  // namespace

std::string libcurl_words(const std::string& base) {
  const CurlEasy easy(curl_easy_init());
  if (!easy) return curl_easy_strerror(CURLE_FAILED_INIT);
  char error[CURL_ERROR_SIZE] = "";
  const std::string url = base + "/api/papel";
  curl_easy_setopt(easy.get(), CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy.get(), CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(easy.get(), CURLOPT_PROXY, "");
  curl_easy_setopt(easy.get(), CURLOPT_HTTP_VERSION, long{CURL_HTTP_VERSION_1_1});
  curl_easy_setopt(easy.get(), CURLOPT_NOSIGNAL, 1L);
  // A server that stalls must not stall the test.
  curl_easy_setopt(easy.get(), CURLOPT_TIMEOUT_MS, 5000L);
  curl_easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, &discard);
  const CURLcode code = curl_easy_perform(easy.get());
  if (code == CURLE_OK) return {};
  return *error != '\0' ? error : curl_easy_strerror(code);
}

std::string with_libcurl_words(std::string text, const std::string& base) {
  constexpr std::string_view placeholder = "{libcurl}";
  if (const auto at = text.find(placeholder); at != std::string::npos)
    text.replace(at, placeholder.size(), libcurl_words(base));
  return text;
}

}  // namespace orvane::harness
