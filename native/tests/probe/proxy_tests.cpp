// The proxy a check uses: chosen from the environment, and carried through a
// real HTTP proxy.
#include <gtest/gtest.h>

#include <map>

#include "checks_on_loop.hpp"
#include "proxy_environment.hpp"
#include "proxy_variables.hpp"
#include "scripted_server.hpp"
#include "tinyproxy.hpp"

namespace orvane {
namespace {

using Variables = std::map<std::string, std::string, std::less<>>;

// A set of variables and what must be chosen from it. An empty `proxy` means a direct connection,
// and an empty `no_proxy` means no exceptions.
struct Choice {
  std::string name;
  Variables variables;
  std::string proxy;
  std::string no_proxy;
};

void PrintTo(const Choice& choice, std::ostream* out) { *out << choice.name; }

class ProxyFromEnvironment : public ::testing::TestWithParam<Choice> {};

// The variables come from the row through a lookup function, so this test neither reads nor
// changes the real environment.
TEST_P(ProxyFromEnvironment, TakesTheFirstUsableInOrder) {
  const Choice& c = GetParam();
  const auto settings = proxy_from_environment([&](std::string_view name) {
    // The map's std::less<> lets find take the string_view as it is, without building a string.
    const auto found = c.variables.find(name);
    // An unset variable gives nullopt and an empty one gives "". The two must stay apart, because
    // an empty NO_PROXY counts as set and hides no_proxy.
    return found == c.variables.end() ? std::nullopt : std::optional(found->second);
  });
  EXPECT_EQ(settings.proxy, c.proxy);
  EXPECT_EQ(settings.no_proxy, c.no_proxy);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ProxyFromEnvironment,
    ::testing::Values(
        Choice{"NoneSet", {}, "", ""},
        Choice{"HttpProxyOnly", {{"HTTP_PROXY", "http://p:3128"}}, "http://p:3128", ""},
        Choice{"AllProxyFirst",
               {{"http_proxy", "http://d:1"},
                {"HTTP_PROXY", "http://c:1"},
                {"HTTPS_PROXY", "http://b:1"},
                {"ALL_PROXY", "http://a:1"}},
               "http://a:1",
               ""},
        Choice{"LowerAllProxyBeforeHttpsProxy",
               {{"all_proxy", "http://a:1"}, {"HTTPS_PROXY", "http://b:1"}},
               "http://a:1",
               ""},
        Choice{"HttpsProxyWhateverTheScheme",
               {{"https_proxy", "http://b:1"}, {"HTTP_PROXY", "http://c:1"}},
               "http://b:1",
               ""},
        Choice{"LowerHttpProxyLast", {{"http_proxy", "http://d:1"}}, "http://d:1", ""},
        Choice{"UnparsableIsPassedOver",
               {{"ALL_PROXY", "http://não é proxy:1"}, {"HTTP_PROXY", "http://c:1"}},
               "http://c:1",
               ""},
        Choice{"EmptyIsPassedOver",
               {{"ALL_PROXY", ""}, {"http_proxy", "http://d:1"}},
               "http://d:1",
               ""},
        // The client has no TLS to reach such a proxy with.
        Choice{"HttpsProxyIsPassedOver",
               {{"ALL_PROXY", "https://a:443"}, {"HTTP_PROXY", "http://c:1"}},
               "http://c:1",
               ""},
        Choice{"OtherSchemeIsPassedOver",
               {{"ALL_PROXY", "ftp://a:21"}, {"HTTP_PROXY", "http://c:1"}},
               "http://c:1",
               ""},
        Choice{"SocksIsUsable",
               {{"ALL_PROXY", "socks5h://127.0.0.1:1080"}},
               "socks5h://127.0.0.1:1080",
               ""},
        Choice{"WithoutSchemeIsHttp",
               {{"HTTP_PROXY", "proxy.local:3128"}},
               "http://proxy.local:3128",
               ""},
        Choice{"WithoutSchemeIsHttpWhateverTheHostName",
               {{"ALL_PROXY", "ftp.local:21"}},
               "http://ftp.local:21",
               ""},
        Choice{"NothingUsable",
               {{"ALL_PROXY", "proxy local"}, {"HTTPS_PROXY", "[::1"}, {"HTTP_PROXY", "http://:1"}},
               "",
               ""},
        Choice{"UpperNoProxyFirst",
               {{"NO_PROXY", "a.local,10.0.0.1"}, {"no_proxy", "b.local"}},
               "",
               "a.local,10.0.0.1"},
        Choice{"LowerNoProxy",
               {{"no_proxy", "b.local"}, {"HTTP_PROXY", "http://c:1"}},
               "http://c:1",
               "b.local"},
        Choice{"EmptyNoProxyStillCounts", {{"NO_PROXY", ""}, {"no_proxy", "b.local"}}, "", ""}),
    [](const auto& row) { return row.param.name; });

// A server that tells whether the request came through tinyproxy.
class ThroughTinyproxy : public ::testing::Test {
 protected:
  // Looks for the header that tinyproxy adds on the way. ADD_FAILURE records the failure but does
  // not return, so the second test for empty keeps back() from running on nothing. Without the
  // recorded failure, a test expecting false would pass when no request had arrived.
  bool last_request_was_proxied() const {
    const auto requests = server_.requests();
    if (requests.empty()) ADD_FAILURE() << "the server saw no request";
    return !requests.empty() &&
           requests.back().head.find(harness::Tinyproxy::via_header) != std::string::npos;
  }
  std::string address() const { return "127.0.0.1:" + std::to_string(server_.port()); }

  // Declared first, so the proxy variables are cleared before the proxy and the server are set up,
  // and put back only after both are gone.
  harness::ProxyVariables variables_;
  harness::Tinyproxy tinyproxy_;
  harness::ScriptedServer server_{[](const harness::Request&) {
    return harness::respond("200 OK", "Content-Type: application/json\r\n",
                            R"({"papel":"playout"})");
  }};
};

// The server can also be reached directly, so a successful probe proves nothing about the proxy;
// the header check does.
TEST_F(ThroughTinyproxy, HttpProxyCarriesTheRoleQuery) {
  variables_.set("HTTP_PROXY", tinyproxy_.url());
  ASSERT_TRUE(probe(address()));
  EXPECT_TRUE(last_request_was_proxied());
}

TEST_F(ThroughTinyproxy, GarbageAllProxyIsPassedOverForTheNextUsable) {
  // The space in the host makes this value unusable, though ALL_PROXY comes before HTTP_PROXY.
  variables_.set("ALL_PROXY", "http://exa mple:3128");
  variables_.set("HTTP_PROXY", tinyproxy_.url());
  ASSERT_TRUE(probe(address()));
  EXPECT_TRUE(last_request_was_proxied());
}

// Both probes run in one process with HTTP_PROXY set throughout; only NO_PROXY changes between
// them. Settings kept from the first probe would send the second through the proxy again.
TEST_F(ThroughTinyproxy, EnvironmentIsReadAfreshAtEveryCheck) {
  variables_.set("HTTP_PROXY", tinyproxy_.url());
  ASSERT_TRUE(probe(address()));
  EXPECT_TRUE(last_request_was_proxied());

  // The server's address stands second in the list, so the entries after the first comma have to
  // be read too.
  variables_.set("NO_PROXY", "servidor.local,127.0.0.1");
  ASSERT_TRUE(probe(address()));
  EXPECT_FALSE(last_request_was_proxied());
  // Confirms that the second probe made a request of its own, and that the check above did not
  // look at the first one again.
  EXPECT_EQ(server_.requests().size(), 2u);
}

}  // namespace
}  // namespace orvane
