// Name lookups that do not go well, in a probe process whose getaddrinfo is
// the shim's.
#include <gtest/gtest.h>

#include "child_process.hpp"
#include "proxy_variables.hpp"
#include "time_bound.hpp"

namespace orvane {
namespace {

harness::ChildProcess::Finished probe_in_child(const std::string& address,
                                               std::chrono::milliseconds limit) {
  const harness::ProxyVariables direct;
  harness::ChildProcess child({PROBE_ONCE_PATH, address},
                              harness::environment_with({"LD_PRELOAD=" GETADDRINFO_SHIM_PATH}),
                              harness::ChildProcess::Output::captured);
  return child.output_until_exit(limit);
}

TEST(NameLookup, ThatHangsEndsWithTheTimeLimit) {
  // Far short of the minute the lookup would take.
  const auto finished = probe_in_child("pendura.invalid", harness::probe_time_bound);
  EXPECT_TRUE(finished.exited_in_time);
  EXPECT_EQ(finished.output, "O servidor não respondeu (timeout: global).\n");
}

TEST(NameLookup, OfAnUnknownHostFails) {
  const auto finished = probe_in_child("inexistente.invalid", harness::probe_time_bound);
  EXPECT_TRUE(finished.exited_in_time);
  EXPECT_EQ(finished.output,
            "O servidor não respondeu (io: Could not resolve host: inexistente.invalid).\n");
}

}  // namespace
}  // namespace orvane
