#pragma once
// A table row that sets a scripted loopback server against the probe, and the
// fixture that runs it: shared by the probe's own tables and the hostile
// servers'.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "checks_on_loop.hpp"
#include "libcurl_words.hpp"
#include "loopback_socket.hpp"
#include "outcome_text.hpp"
#include "proxy_variables.hpp"
#include "scripted_server.hpp"

namespace orvane::harness {

// The same script for every request.
inline Router always(Script script) {
  return [script = std::move(script)](const Request&) { return script; };
}

struct ProbeCase {
  std::string name;
  Router router;
  std::string expected;  // the result as the bridge writes it, or the message
};

inline void PrintTo(const ProbeCase& c, std::ostream* out) { *out << c.name; }

class ProbeOfScriptedServer : public ::testing::TestWithParam<ProbeCase> {
 protected:
  void SetUp() override {
    if (!resets_reach_the_peer() &&
        GetParam().expected.find(reset_connection_words()) != std::string::npos)
      GTEST_SKIP() << "this system closes in order where the server resets";
  }

  // Probes a server that follows the row's router, directly, and expects the
  // row's outcome; the probe's bound fails the test when none comes in time.
  void probe_the_row() {
    const ProbeCase& row = GetParam();
    if (!resets_reach_the_peer() &&
        row.expected.find(reset_connection_words()) != std::string::npos)
      GTEST_SKIP() << "this system closes in order where the server resets";
    server_.emplace(row.router);
    address_ = "127.0.0.1:" + std::to_string(server_->port());
    outcome_.emplace(probe(address_));
    EXPECT_EQ(outcome_text(*outcome_),
              with_libcurl_words(with_base(row.expected, server_->url()), server_->url()));
  }

  ProxyVariables direct_;
  std::optional<ScriptedServer> server_;
  std::string address_;
  std::optional<ProbeOutcome> outcome_;
};

}  // namespace orvane::harness
