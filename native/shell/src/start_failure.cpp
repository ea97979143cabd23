/*
 * Writes one line with the given reason to stderr and flushes it at once.
 */
#include "shell/start_failure.hpp"

#include <cstdio>
#include <string>

namespace shell {

void report_start_failure(std::string_view reason) {
  const std::string report = "o aplicativo Orvane não abriu: " + std::string(reason) + "\n";
  std::fputs(report.c_str(), stderr);
  std::fflush(stderr);
}

}  // namespace shell
