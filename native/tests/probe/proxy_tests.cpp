// The proxy a check uses, as chosen from the environment.
#include <gtest/gtest.h>

#include <map>

#include "proxy_environment.hpp"

namespace orvane {
namespace {

using Variables = std::map<std::string, std::string, std::less<>>;

// One set of variables and the settings that must come of it. A key missing from the map is an
// unset variable, while a key with an empty value is one that is set but empty; the rows tell the
// two apart.
struct Choice {
  std::string name;
  Variables variables;
  std::string proxy;
  std::string no_proxy;
};

void PrintTo(const Choice& choice, std::ostream* out) { *out << choice.name; }

// Needs no set-up: the variables reach the code through a lookup function, so the test does not
// change the environment of its own process.
class ProxyFromEnvironment : public ::testing::TestWithParam<Choice> {};

TEST_P(ProxyFromEnvironment, TakesTheFirstUsableInOrder) {
  const Choice& c = GetParam();
  const auto settings = proxy_from_environment([&](std::string_view name) {
    // The map's std::less<> lets it be searched by string_view without building a std::string.
    const auto found = c.variables.find(name);
    // nullopt stands for unset; a variable that is set but empty comes back as an empty string.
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

}  // namespace
}  // namespace orvane
