#pragma once
// Debian's tinyproxy on a free loopback port, with a configuration of its own.
#include <filesystem>
#include <optional>
#include <string>

#include "child_process.hpp"

namespace orvane::harness {

class Tinyproxy {
 public:
  Tinyproxy();
  ~Tinyproxy();
  Tinyproxy(const Tinyproxy&) = delete;
  Tinyproxy& operator=(const Tinyproxy&) = delete;

  std::string url() const;  // "http://127.0.0.1:{port}"

  // What it adds to each request it forwards.
  static constexpr std::string_view via_header = "Via: 1.1 tinyproxy";

 private:
  std::filesystem::path directory_;
  int port_ = 0;
  std::optional<ChildProcess> process_;
};

}  // namespace orvane::harness
