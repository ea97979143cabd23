#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "config.hpp"
#include "local_address.hpp"
#include "shell/local_origin.hpp"
#include "shell/page_operation_args.hpp"
#include "shell/permissions.hpp"

namespace {

using local_address::local;
using local_address::on_scheme;
using shell::Decision;

shell::Permissions program_permissions() {
  return shell::Permissions(orvane::build_config().grants);
}

const std::string start_page = local("/index.html");
constexpr const char* server_page = "http://192.168.1.140:8080/";

// A calling window and page, and what it may do.
struct Where {
  const char* window;
  std::string page;
  Decision decision;
};

}  // namespace

TEST(Permissions, ProgramCommandsReachLocalPagesInAnyWindowAndNoRemotePage) {
  const auto permissions = program_permissions();
  // Names that are no shell operation pass as the program's: from a local
  // page the command handler then answers, or the bridge says "not found",
  // so a misspelt name is never reported as refused.
  const char* names[] = {"produto",         "testar_servidor", "Produto", "produto ",
                         "testar-servidor", "core:nada:x",     ""};
  const Where callers[] = {
      {"principal", start_page, Decision::allowed},
      {"jrelatorios", local("/index.html?escolher=1"), Decision::allowed},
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
  const char* ungranted[] = {"core:window:close", "core:window:set_size", "core:window:set_title"};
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
      for (const std::string& page : {start_page, std::string(server_page)})
        EXPECT_EQ(permissions.decide(operation, {window, window, page}), Decision::refused)
            << operation << " from " << page << " in " << window;
}

TEST(Permissions, OnlyTheLocalSchemeHostAndPortMakeAPageLocal) {
  const auto permissions = program_permissions();
  struct Address {
    std::string text;
    bool local;
  };
  const Address addresses[] = {
      {start_page, true},
      {local_address::upper(local("/index.html")), true},
      {local_address::upper(std::string(shell::local_scheme)) +
           "://app.localhost/marcas/logo-playout.png",
       true},
      // Userinfo is no part of the origin: the host is still the local one.
      {on_scheme("//x@app.localhost/"), true},
      {on_scheme("//app.localhost.evil.com/"), false},
      {on_scheme("//app.localhost@evil.com/"), false},
      {on_scheme("//evil.com/app.localhost"), false},
      {on_scheme("//evil.com#@app.localhost"), false},
      {on_scheme("//app.localhost./"), false},
      {on_scheme("//xapp.localhost/"), false},
      {on_scheme("app.localhost"), false},
      {on_scheme("///index.html"), false},
      {"about:blank", false},
      {"data:text/html,<script>orvane.invoke('produto')</script>", false},
      {"", false},
      {local(" /"), false},
      // The port is part of the origin: the local one names none.
      {local(":1234/"), false},
      {local(":/"), false},
      {local(":x/"), false},
      {on_scheme("//[::1]/"), false},
      {server_page, false},
  };
  std::vector<Address> cases(std::begin(addresses), std::end(addresses));
  for (const auto& scheme : local_address::other_schemes())
    cases.push_back({scheme + "://app.localhost/index.html", false});
  for (const auto& a : cases) {
    EXPECT_EQ(shell::is_local(a.text), a.local) << '"' << a.text << '"';
    EXPECT_EQ(permissions.decide("produto", {"principal", "principal", a.text}),
              a.local ? Decision::allowed : Decision::refused)
        << '"' << a.text << '"';
    EXPECT_EQ(permissions.decide("core:window:title", {"principal", "principal", a.text}),
              a.local ? Decision::allowed : Decision::refused)
        << '"' << a.text << '"';
  }
}

TEST(Permissions, TheGrantNamesOnlySetsTheShellHasAndAMisspeltOneStopsTheStart) {
  EXPECT_TRUE(shell::check_grants(orvane::build_config().grants));
  // Every operation's set is one a grant may name.
  const auto sets = shell::permission_sets();
  for (const auto& op : shell::page_operations())
    if (!op.permission_set.empty()) {
      EXPECT_NE(std::find(sets.begin(), sets.end(), op.permission_set), sets.end()) << op.name;
    }

  for (const char* wrong : {"core:windw:default", "core:window:Default", "core:window", ""}) {
    auto grants = orvane::build_config().grants;
    grants.front().permission_sets.push_back(wrong);
    const auto checked = shell::check_grants(grants);
    ASSERT_FALSE(checked) << wrong;
    EXPECT_EQ(checked.error().message,
              std::string("o conjunto de permissões \"") + wrong + "\" não existe");
  }
}

TEST(PageOperations, EachNameIsFoundAsItsOwnKindAndNoOther) {
  for (const auto& op : shell::page_operations()) {
    const auto* found = shell::find_page_operation(op.name);
    ASSERT_NE(found, nullptr) << op.name;
    EXPECT_EQ(found->kind, op.kind) << op.name;
    for (const auto& other : shell::page_operations())
      if (&other != &op) {
        EXPECT_NE(other.kind, op.kind) << op.name << " and " << other.name;
      }
  }
  for (const char* near : {"core:window:Title", "core:window:title ", "core:window", "produto"})
    EXPECT_EQ(shell::find_page_operation(near), nullptr) << near;
}

TEST(PageOperations, ArgumentsOfTheWrongShapeAreErrorsNotExceptions) {
  struct Case {
    const char* args;
    bool valid;
  };
  const Case sizes[] = {
      {R"({"width":800,"height":600})", true},
      {R"({"width":"800","height":600})", false},
      {R"({"width":800.5,"height":600})", false},
      {R"({"width":0,"height":600})", false},
      {R"({"width":-1,"height":600})", false},
      {R"({"width":800})", false},
      {R"({"width":99999999999,"height":600})", false},
      {R"({"width":18446744073709551615,"height":600})", false},
      {R"([800,600])", false},
      {R"(null)", false},
  };
  for (const auto& c : sizes) {
    const auto size = shell::size_argument(shell::Json::parse(c.args));
    EXPECT_EQ(bool(size), c.valid) << c.args;
    if (!size) {
      EXPECT_EQ(size.error().message, "width and height must be positive") << c.args;
    }
  }
  EXPECT_EQ(
      shell::size_argument(shell::Json::parse(R"({"width":800,"height":600})")).value().height,
      600);
  EXPECT_EQ(shell::title_argument(shell::Json::parse(R"({"title":"Relatório"})")).value(),
            "Relatório");
  for (const char* args : {R"({"title":1})", R"({})", R"("title")", R"(null)"})
    EXPECT_EQ(shell::title_argument(shell::Json::parse(args)).error().message,
              "title must be a string")
        << args;
}
