#pragma once
// A program that a test starts, and ends by its pid if it is still running.
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

#include "file_descriptor.hpp"

namespace orvane::harness {

class ChildProcess {
 public:
  enum class Output { captured, discarded };

  // Runs `argv[0]`, looked up on PATH, with exactly `environment`. Captured
  // standard output is what output_until_exit() reads.
  ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
               Output output);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  struct Finished {
    bool exited_in_time;
    std::string output;
  };
  // What the program writes until it exits, or until `limit` has passed, in
  // which case it is ended.
  Finished output_until_exit(std::chrono::milliseconds limit);

 private:
  void end();
  pid_t pid_ = -1;
  FileDescriptor output_;
};

// This process's environment, with `extra` entries ("NAME=value") added.
std::vector<std::string> environment_with(const std::vector<std::string>& extra);

}  // namespace orvane::harness
