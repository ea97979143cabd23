// What one request on the local origin costs the shell: finding the entry in
// the asset table and decompressing it whole, as every answer does.
//
//   asset_bench [BATCHES]
//
// Prints, per entry, the time of one answer in microseconds over batches of
// answers: min, median and max of the batch means.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "assets.hpp"
#include "shell/local_origin.hpp"

namespace {

double per_answer_us(std::string_view path, int answers) {
  const auto start = std::chrono::steady_clock::now();
  std::size_t bytes = 0;
  for (int i = 0; i < answers; ++i)
    bytes += shell::answer_asset(orvane::embedded_assets, path, shell::local_origin).body.size();
  const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
  if (bytes == 0) std::abort();  // keeps the loop from being optimised away
  return took.count() / answers;
}

}  // namespace

int main(int argc, char** argv) {
  const int batches = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
  constexpr int answers = 200;
  for (const std::string_view path : {"/index.html", "/marcas/logo-playout.png"}) {
    std::string body;
    shell::decompress_asset(shell::find_asset(orvane::embedded_assets, path), body);
    std::vector<double> us;
    for (int b = 0; b < batches; ++b) us.push_back(per_answer_us(path, answers));
    std::sort(us.begin(), us.end());
    std::printf("%-26s %7zu bytes  min %.1f  median %.1f  max %.1f us per answer\n",
                std::string(path).c_str(), body.size(), us.front(), us[us.size() / 2], us.back());
  }
}
