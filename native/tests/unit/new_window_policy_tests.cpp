/*
 * Checks two rules about where a page may send a window, each given the parsed target and the
 * address of the asking page as text. The first is for a new window and guards only the local
 * origin. The second is for a window that is already open and is stricter, since the target would
 * replace what that window shows.
 */
#include <gtest/gtest.h>

#include <string>

#include "local_address.hpp"
#include "shell/new_window_policy.hpp"

namespace {

using local_address::local;

const std::string start_page = local("/index.html");
constexpr const char* server_page = "http://192.168.1.140:8080/tela";

}  // namespace

// A target on the local origin needs an opener on that same origin, and an empty or blank opener
// does not count as one. Scheme and host are compared without regard to case, so the upper-case
// form is refused too. A target off that origin passes here.
TEST(NewWindowPolicy, APageOffTheLocalOriginGetsNoWindowOnIt) {
  struct Case {
    std::string target;
    std::string opener;
    bool opens;
  };
  const Case cases[] = {
      {start_page, server_page, false},
      {local_address::upper(local("/")), server_page, false},
      {start_page, "about:blank", false},
      {start_page, "", false},
      {start_page, local(":1234/"), false},
      {start_page, start_page, true},
      {"http://192.168.1.140:8080/relatorios", server_page, true},
      {"http://192.168.1.140:8080/relatorios", start_page, true},
      // Another port is another origin, which the engine keeps apart itself.
      {local(":1234/"), server_page, true},
      {"about:blank", server_page, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(shell::may_open_window_on(shell::Url::parse(c.target).value(), c.opener), c.opens)
        << c.target << " from " << c.opener;
}

// Web addresses pass from either page, and the local origin only from itself. The other schemes
// are refused even to the start page. "about:blank" shows the difference between the rules: a new
// window may open on it, but an open window is not sent there.
TEST(NewWindowPolicy, AFoundWindowGoesOnlyWhereTheAskingPageCouldGo) {
  struct Case {
    std::string target;
    std::string opener;
    bool follows;
  };
  const Case cases[] = {
      {"http://servidor/relatorios", server_page, true},
      {"HTTPS://servidor/relatorios", server_page, true},
      {"http://servidor/relatorios", start_page, true},
      {start_page, start_page, true},
      {start_page, server_page, false},
      {start_page, local(":1/"), false},
      {local(":1/index.html"), start_page, false},
      {"javascript:alert(1)", server_page, false},
      {"javascript:alert(1)", start_page, false},
      {"file:///etc/passwd", start_page, false},
      {"data:text/html,x", server_page, false},
      {"about:blank", server_page, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(shell::may_navigate_found_window(shell::Url::parse(c.target).value(), c.opener),
              c.follows)
        << c.target << " from " << c.opener;
  // The local host on another scheme is no site of the web, even where the
  // local scheme is a web one.
  for (const auto& scheme : local_address::other_schemes())
    for (const std::string& opener : {start_page, std::string(server_page)}) {
      // With "orvane" as the local scheme this tries http and https, which would otherwise pass as
      // plain web addresses.
      const auto target = shell::Url::parse(scheme + "://app.localhost/index.html").value();
      EXPECT_FALSE(shell::may_navigate_found_window(target, opener))
          << scheme << " from " << opener;
    }
}
