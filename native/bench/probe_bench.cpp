// What the probe's checks and limits cost over a bare libcurl GET: both fetch
// /api/papel from the same loopback server, turn about, with a fresh handle
// each time.
//
//   probe_bench [rounds]   (default 500)
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "checks_on_loop.hpp"
#include "curl_handles.hpp"
#include "proxy_variables.hpp"
#include "scripted_server.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using Microseconds = std::chrono::duration<double, std::micro>;

// libcurl may hand over one body in several pieces, so each is appended; returning a count other
// than size * count would make it abort the transfer.
std::size_t keep_body(char* data, std::size_t size, std::size_t count, void* body) {
  static_cast<std::string*>(body)->append(data, size * count);
  return size * count;
}

// Setting up and freeing the handle falls inside the measured time. No option turns an HTTP error
// status into a failure, so only a transport error or an empty body returns false.
bool bare_get(const std::string& url) {
  const orvane::CurlEasy handle(curl_easy_init());
  std::string body;
  curl_easy_setopt(handle.get(), CURLOPT_URL, url.c_str());
  curl_easy_setopt(handle.get(), CURLOPT_WRITEFUNCTION, &keep_body);
  curl_easy_setopt(handle.get(), CURLOPT_WRITEDATA, &body);
  return curl_easy_perform(handle.get()) == CURLE_OK && !body.empty();
}

// A failed fetch ends the whole run, so its time never enters the samples.
template <class Work>
double time_once(Work&& work) {
  const auto started = Clock::now();
  if (!work()) {
    std::fprintf(stderr, "a fetch failed\n");
    std::exit(1);
  }
  return Microseconds(Clock::now() - started).count();
}

// Takes a copy, so the caller's order survives the sort. An even count averages the middle pair:
// 1, 2, 4, 10 gives (2 + 4) / 2 = 3. The list must not be empty.
double median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  const std::size_t middle = times.size() / 2;
  return times.size() % 2 == 1 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
}

void report(const char* name, const std::vector<double>& times) {
  const auto [low, high] = std::minmax_element(times.begin(), times.end());
  std::printf("%-10s min %8.1f us   median %8.1f us   max %8.1f us\n", name, *low, median(times),
              *high);
}

}  // namespace

int main(int argc, char** argv) {
  // atoi gives 0 for text that is not a number, so that ends in the usage message too.
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 500;
  if (rounds <= 0) {
    std::fprintf(stderr, "usage: probe_bench [rounds]\n");
    return 2;
  }
  // Both go directly to the server, whatever the shell has set.
  const orvane::harness::ProxyVariables direct;
  orvane::harness::ScriptedServer server([](const orvane::harness::Request&) {
    return orvane::harness::respond("200 OK", "Content-Type: application/json\r\n",
                                    R"({"papel":"playout"})");
  });
  const std::string address = "127.0.0.1:" + std::to_string(server.port());
  const std::string url = server.url() + "/api/papel";

  std::vector<double> probes;
  std::vector<double> bare;
  // Alternating within a round spreads a slow drift in machine load over both series.
  for (int round = 0; round < rounds; ++round) {
    probes.push_back(time_once([&] { return static_cast<bool>(orvane::probe(address)); }));
    bare.push_back(time_once([&] { return bare_get(url); }));
  }

  std::printf("%d rounds against %s\n", rounds, url.c_str());
  report("probe", probes);
  report("bare GET", bare);
  // Above 1 the probe is slower: medians of 150 and 100 us print 1.50.
  std::printf("median probe / median bare GET: %.2f\n", median(probes) / median(bare));
  return 0;
}
