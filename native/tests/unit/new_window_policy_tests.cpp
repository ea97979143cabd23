/*
 * Checks two decisions about an address a page asks for: whether a new window may open on it, and
 * whether a window already open may be sent to it. Both weigh the target against the address of
 * the asking page. The second is stricter, because that window may be showing another page:
 * about:blank passes the first and is refused by the second.
 */
#include <gtest/gtest.h>

#include "shell/new_window_policy.hpp"

namespace {

// The two usual openers: one on the local origin, one off it.
constexpr const char* start_page = "orvane://app.localhost/index.html";
constexpr const char* server_page = "http://192.168.1.140:8080/tela";

}  // namespace

TEST(NewWindowPolicy, APageOffTheLocalOriginGetsNoWindowOnIt) {
  struct Case {
    const char* target;
    const char* opener;
    bool opens;
  };
  // Scheme and host match the local origin in either case of letters, while a port makes an opener
  // foreign to it. An empty or blank opener is foreign too.
  const Case cases[] = {
      {"orvane://app.localhost/index.html", server_page, false},
      {"ORVANE://APP.LOCALHOST/", server_page, false},
      {"orvane://app.localhost/index.html", "about:blank", false},
      {"orvane://app.localhost/index.html", "", false},
      {"orvane://app.localhost/index.html", "orvane://app.localhost:1234/", false},
      {"orvane://app.localhost/index.html", start_page, true},
      {"http://192.168.1.140:8080/relatorios", server_page, true},
      {"http://192.168.1.140:8080/relatorios", start_page, true},
      // Another port is another origin, which the engine keeps apart itself.
      {"orvane://app.localhost:1234/", server_page, true},
      {"about:blank", server_page, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(shell::may_open_window_on(shell::Url::parse(c.target).value(), c.opener), c.opens)
        << c.target << " from " << c.opener;
}

TEST(NewWindowPolicy, AFoundWindowGoesOnlyWhereTheAskingPageCouldGo) {
  struct Case {
    const char* target;
    const char* opener;
    bool follows;
  };
  // Web addresses pass from either opener, and the local origin passes from itself. Other schemes
  // are refused even to the start page, as is the local host with a port, which the table above
  // lets a new window open on.
  const Case cases[] = {
      {"http://servidor/relatorios", server_page, true},
      {"HTTPS://servidor/relatorios", server_page, true},
      {"http://servidor/relatorios", start_page, true},
      {"orvane://app.localhost/index.html", start_page, true},
      {"orvane://app.localhost/index.html", server_page, false},
      {"orvane://app.localhost/index.html", "orvane://app.localhost:1/", false},
      {"orvane://app.localhost:1/index.html", start_page, false},
      {"javascript:alert(1)", server_page, false},
      {"javascript:alert(1)", start_page, false},
      {"file:///etc/passwd", start_page, false},
      {"data:text/html,x", server_page, false},
      {"about:blank", server_page, false},
  };
  // The targets must parse, since the value is taken without a check; the opener goes in as text.
  for (const auto& c : cases)
    EXPECT_EQ(shell::may_navigate_found_window(shell::Url::parse(c.target).value(), c.opener),
              c.follows)
        << c.target << " from " << c.opener;
}
