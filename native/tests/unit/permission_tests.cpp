#include <gtest/gtest.h>

#include <string>

#include "config.hpp"
#include "shell/local_origin.hpp"
#include "shell/permissions.hpp"

namespace {

using shell::Decision;

shell::Permissions program_permissions() {
  return shell::Permissions(
      orvane::build_config().grants,
      shell::Origin{std::string(shell::local_scheme), std::string(shell::local_host)});
}

constexpr const char* start_page = "orvane://app.localhost/index.html";
constexpr const char* server_page = "http://192.168.1.140:8080/";

// A calling window and page, and what it may do.
struct Where {
  const char* window;
  const char* page;
  Decision decision;
};

}  // namespace

TEST(Permissions, ProgramCommandsReachLocalPagesInAnyWindowAndNoRemotePage) {
  const auto permissions = program_permissions();
  // Names that are no shell operation pass as the program's: from a local
  // page the command handler then answers, or the bridge says "not found",
  // so a misspelt name is never reported as refused.
  const char* names[] = {"produto", "testar_servidor", "Produto", "produto ", "testar-servidor",
                         "core:nada:x", ""};
  const Where callers[] = {
      {"principal", start_page, Decision::allowed},
      {"jrelatorios", "orvane://app.localhost/index.html?escolher=1", Decision::allowed},
      {"principal", server_page, Decision::refused},
      {"jrelatorios", server_page, Decision::refused},
      {"principal", "about:blank", Decision::refused},
  };
  for (const char* name : names)
    for (const auto& w : callers)
      EXPECT_EQ(permissions.decide(name, {w.window, w.window, w.page}), w.decision)
          << '"' << name << "\" from " << w.page << " in " << w.window;
}

TEST(Permissions, ShellOperationsReachOnlyGrantedOnesInTheMainWindowOnLocalPages) {
  const auto permissions = program_permissions();
  const char* granted[] = {"core:window:title", "core:window:inner_size", "core:app:name",
                           "core:window:toggle_maximize"};
  const char* ungranted[] = {"core:window:close", "core:window:set_size",
                             "core:window:set_title"};
  // Only the main window's local page; "principal2" shows the pattern is
  // matched whole.
  const Where callers[] = {
      {"principal", start_page, Decision::allowed},
      {"principal", server_page, Decision::refused},
      {"jrelatorios", start_page, Decision::refused},
      {"principal2", start_page, Decision::refused},
      {"", start_page, Decision::refused},
  };
  for (const char* operation : granted) {
    EXPECT_TRUE(shell::is_page_operation(operation)) << operation;
    for (const auto& w : callers)
      EXPECT_EQ(permissions.decide(operation, {w.window, w.window, w.page}), w.decision)
          << operation << " from " << w.page << " in \"" << w.window << '"';
  }
  for (const char* operation : ungranted)
    for (const char* window : {"principal", "jrelatorios"})
      for (const char* page : {start_page, server_page})
        EXPECT_EQ(permissions.decide(operation, {window, window, page}), Decision::refused)
            << operation << " from " << page << " in " << window;
}

TEST(Permissions, OnlyTheLocalSchemeAndHostMakeAPageLocal) {
  const auto permissions = program_permissions();
  struct Address {
    std::string text;
    bool local;
  };
  const Address addresses[] = {
      {start_page, true},
      {"orvane://APP.LOCALHOST/index.html", true},
      {"Orvane://app.localhost/marcas/logo-playout.png", true},
      // Userinfo is no part of the origin: the host is still the local one.
      {"orvane://x@app.localhost/", true},
      {"orvane://app.localhost.evil.com/", false},
      {"orvane://app.localhost@evil.com/", false},
      {"orvane://evil.com/app.localhost", false},
      {"orvane://evil.com#@app.localhost", false},
      {"orvane://app.localhost./", false},
      {"orvane://xapp.localhost/", false},
      {"http://app.localhost/", false},
      {"https://app.localhost/index.html", false},
      {"orvane:app.localhost", false},
      {"orvane:///index.html", false},
      {"about:blank", false},
      {"data:text/html,<script>orvane.invoke('produto')</script>", false},
      {"", false},
      {"orvane://app.localhost /", false},
      {server_page, false},
  };
  for (const auto& a : addresses) {
    EXPECT_EQ(permissions.is_local(a.text), a.local) << '"' << a.text << '"';
    EXPECT_EQ(permissions.decide("produto", {"principal", "principal", a.text}),
              a.local ? Decision::allowed : Decision::refused)
        << '"' << a.text << '"';
    EXPECT_EQ(permissions.decide("core:window:title", {"principal", "principal", a.text}),
              a.local ? Decision::allowed : Decision::refused)
        << '"' << a.text << '"';
  }
}
