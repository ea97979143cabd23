#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "shell/url.hpp"

namespace {

struct Parts {
  const char* text;
  const char* scheme;
  const char* host;
  std::optional<int> port;
  const char* path;
  const char* query;
};

}  // namespace

TEST(Url, SplitsAbsoluteAddressesIntoTheirParts) {
  const Parts cases[] = {
      {"http://192.168.1.140:8080/", "http", "192.168.1.140", 8080, "/", ""},
      {"http://192.168.1.140:8080/relatorios/diario?dia=1#topo", "http", "192.168.1.140", 8080,
       "/relatorios/diario", "dia=1"},
      {"HTTPS://Servidor.Local/A/B", "https", "servidor.local", std::nullopt, "/A/B", ""},
      {"http://servidor", "http", "servidor", std::nullopt, "", ""},
      {"http://servidor?q=1", "http", "servidor", std::nullopt, "", "q=1"},
      {"http://servidor/p#f?nao-e-consulta", "http", "servidor", std::nullopt, "/p", ""},
      {"http://servidor/p?", "http", "servidor", std::nullopt, "/p", ""},
      {"http://servidor:/p", "http", "servidor", std::nullopt, "/p", ""},
      {"http://servidor:65535/p", "http", "servidor", 65535, "/p", ""},
      {"http://servidor:99999/p", "http", "servidor", std::nullopt, "/p", ""},
      {"http://[::1]:8080/x", "http", "[::1]", 8080, "/x", ""},
      {"http://[FE80::1]/x", "http", "[fe80::1]", std::nullopt, "/x", ""},
      {"http://operador:senha@servidor:81/x", "http", "servidor", 81, "/x", ""},
      {"http://a@b@servidor/x", "http", "servidor", std::nullopt, "/x", ""},
      {"http://servidor/relat%C3%B3rio", "http", "servidor", std::nullopt, "/relat%C3%B3rio", ""},
      {"about:blank", "about", "", std::nullopt, "blank", ""},
      {"data:text/html,<p>oi</p>", "data", "", std::nullopt, "text/html,<p>oi</p>", ""},
      // A host and port with no scheme read as a scheme and an opaque path.
      {"servidor:8080", "servidor", "", std::nullopt, "8080", ""},
      {"orvane://app.localhost/index.html?escolher=1", "orvane", "app.localhost", std::nullopt,
       "/index.html", "escolher=1"},
  };
  for (const auto& c : cases) {
    const auto url = shell::Url::parse(c.text);
    ASSERT_TRUE(url) << c.text;
    EXPECT_EQ(url->text(), c.text);
    EXPECT_EQ(url->scheme(), c.scheme) << c.text;
    EXPECT_EQ(url->host(), c.host) << c.text;
    EXPECT_EQ(url->port(), c.port) << c.text;
    EXPECT_EQ(url->path(), c.path) << c.text;
    EXPECT_EQ(url->query(), c.query) << c.text;
  }
}

TEST(Url, RefusesTextThatIsNoAbsoluteAddress) {
  const std::string cases[] = {
      "",
      "/index.html",
      "index.html?escolher=1",
      ":8080/x",
      "1http://servidor/",
      "ht tp://servidor/",
      "http://servidor/a b",
      "http://servidor/\t",
      "http://servidor/a\nb",
      std::string("http://servidor/a\0b", 19),
      "http://servidor/a\x7f",
  };
  for (const auto& text : cases) EXPECT_FALSE(shell::Url::parse(text)) << '"' << text << '"';
}

TEST(Url, OriginComparesSchemeHostAndPortAsParsed) {
  const shell::Origin local{"orvane", "app.localhost", std::nullopt};
  struct Case {
    const char* text;
    bool contained;
  };
  const Case cases[] = {
      {"orvane://app.localhost/index.html", true},
      {"ORVANE://APP.LOCALHOST/", true},
      {"orvane://x@app.localhost/", true},
      {"orvane://app.localhost:1234/", false},
      {"orvane://app.localhost:/", false},
      // A bracket outside an IPv6 literal hides no port.
      {"orvane://app.localhost:655]35/", false},
      {"orvane://app.localhost:1]/", false},
      {"orvane://app.localhost.evil.com/", false},
      {"orvane://evil.com/app.localhost", false},
      {"orvane://app.localhost@evil.com/", false},
      {"orvane://evil.com#@app.localhost/", false},
      {"orvane://evil.com?@app.localhost/", false},
      {"http://app.localhost/", false},
      {"orvane:app.localhost", false},
      {"orvane:///app.localhost", false},
  };
  for (const auto& c : cases) {
    const auto url = shell::Url::parse(c.text);
    ASSERT_TRUE(url) << c.text;
    EXPECT_EQ(local.contains(*url), c.contained) << c.text;
  }
  EXPECT_EQ(shell::Origin::of(*shell::Url::parse("ORVANE://App.Localhost/x")), local);
  EXPECT_EQ(local.serialise(), "orvane://app.localhost");
}

TEST(Url, OriginOfAWebServerCountsItsDefaultPortAsNone) {
  const shell::Origin server{"http", "app.localhost", std::nullopt};
  struct Case {
    const char* text;
    bool contained;
  };
  const Case cases[] = {
      {"http://app.localhost/", true},        {"http://app.localhost:80/", true},
      {"http://app.localhost:8080/", false},  {"https://app.localhost:443/", false},
      {"http://app.localhost:65536/", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(server.contains(shell::Url::parse(c.text).value()), c.contained) << c.text;
  const shell::Origin tls{"https", "servidor", 443};
  EXPECT_TRUE(tls.contains(shell::Url::parse("https://servidor/").value()));
  EXPECT_EQ(shell::Origin::of(shell::Url::parse("http://servidor:8080/a").value()).serialise(),
            "http://servidor:8080");
}
