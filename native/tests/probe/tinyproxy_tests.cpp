// The proxy from the environment carried through a real HTTP proxy, Debian's
// tinyproxy.
#include <gtest/gtest.h>

#include "checks_on_loop.hpp"
#include "proxy_variables.hpp"
#include "scripted_server.hpp"
#include "tinyproxy.hpp"

namespace orvane {
namespace {

// A server that tells whether the request came through tinyproxy.
class ThroughTinyproxy : public ::testing::Test {
 protected:
  // Searches the raw head of the newest request for the Via line. With no request it reports a
  // failure itself, because the false it returns would satisfy a test that expects a direct
  // connection.
  bool last_request_was_proxied() const {
    const auto requests = server_.requests();
    if (requests.empty()) ADD_FAILURE() << "the server saw no request";
    return !requests.empty() &&
           requests.back().head.find(harness::Tinyproxy::via_header) != std::string::npos;
  }
  std::string address() const { return "127.0.0.1:" + std::to_string(server_.port()); }

  // Declared first, so the proxy variables are cleared before tinyproxy starts and put back after
  // proxy and server are gone.
  harness::ProxyVariables variables_;
  harness::Tinyproxy tinyproxy_;
  harness::ScriptedServer server_{[](const harness::Request&) {
    return harness::respond("200 OK", "Content-Type: application/json\r\n",
                            R"({"papel":"playout"})");
  }};
};

TEST_F(ThroughTinyproxy, HttpProxyCarriesTheRoleQuery) {
  variables_.set("HTTP_PROXY", tinyproxy_.url());
  ASSERT_TRUE(probe(address()));
  EXPECT_TRUE(last_request_was_proxied());
}

TEST_F(ThroughTinyproxy, GarbageAllProxyIsPassedOverForTheNextUsable) {
  // The space in the host makes this URL unusable; the check has to go on to HTTP_PROXY.
  variables_.set("ALL_PROXY", "http://exa mple:3128");
  variables_.set("HTTP_PROXY", tinyproxy_.url());
  ASSERT_TRUE(probe(address()));
  EXPECT_TRUE(last_request_was_proxied());
}

TEST_F(ThroughTinyproxy, EnvironmentIsReadAfreshAtEveryCheck) {
  variables_.set("HTTP_PROXY", tinyproxy_.url());
  ASSERT_TRUE(probe(address()));
  EXPECT_TRUE(last_request_was_proxied());

  // HTTP_PROXY stays set, so only a fresh reading of NO_PROXY can make the second check go direct.
  variables_.set("NO_PROXY", "servidor.local,127.0.0.1");
  ASSERT_TRUE(probe(address()));
  EXPECT_FALSE(last_request_was_proxied());
  EXPECT_EQ(server_.requests().size(), 2u);
}

}  // namespace
}  // namespace orvane
