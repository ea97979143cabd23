/*
 * Checks who may call what from a page. A decision depends on the name called, the label of the
 * calling window and the address of its page, weighed against the grants and declared commands,
 * which mostly come from the program's own configuration. There are three answers: allowed,
 * refused, and undeclared for a name that a local page gets wrong. The last tests cover the checks
 * of the configuration itself and the lookup of the shell's page operations.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "config.hpp"
#include "local_address.hpp"
#include "shell/local_origin.hpp"
#include "shell/permissions.hpp"

namespace {

using local_address::local;
using local_address::on_scheme;
using shell::Decision;

// Uses the configuration the program builds, so a change to its grants or commands shows up in
// these tests.
shell::Permissions program_permissions() {
  const auto config = orvane::build_config();
  return shell::Permissions(config.grants, config.commands);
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

// The window makes no difference for these commands, only the page does: a window opened for a
// report may call them while it shows a local page, and the main window may not while it shows a
// remote one.
TEST(Permissions, ProgramCommandsReachLocalPagesInAnyWindowAndNoRemotePage) {
  const auto permissions = program_permissions();
  const Where callers[] = {
      {"principal", start_page, Decision::allowed},
      {"jrelatorios", local("/index.html?escolher=1"), Decision::allowed},
      {"principal", server_page, Decision::refused},
      {"jrelatorios", server_page, Decision::refused},
      {"principal", "about:blank", Decision::refused},
  };
  for (const char* name : {"produto", "testar_servidor"})
    for (const auto& w : callers)
      EXPECT_EQ(permissions.decide(name, {w.window, w.window, w.page}), w.decision)
          << '"' << name << "\" from " << w.page << " in " << w.window;
}

TEST(Permissions, ANameNothingDeclaresIsRefusedBeforeItReachesTheProgram) {
  const auto permissions = program_permissions();
  // A local page is told there is no such command, so a misspelt name is not
  // reported as refused; a remote page is refused whatever it names. Among
  // them the window operations this shell does not offer pages.
  const char* names[] = {
      "Produto", "produto ",          "testar-servidor",      "core:nada:x",
      "",        "core:window:close", "core:window:set_size", "core:window:set_title"};
  // Several names differ from a real one only in case, in a trailing space or in a hyphen for an
  // underscore, so names have to match exactly.
  for (const char* name : names)
    for (const char* window : {"principal", "jrelatorios"}) {
      EXPECT_EQ(permissions.decide(name, {window, window, start_page}), Decision::undeclared)
          << '"' << name << "\" in " << window;
      EXPECT_EQ(permissions.decide(name, {window, window, server_page}), Decision::refused)
          << '"' << name << "\" in " << window;
    }
}

TEST(Permissions, ADeclaredCommandIsAllowedOnlyWhereAGrantOfItsSetReaches) {
  // Each declaration pairs a command with the permission set that a grant must name to reach it.
  const std::vector<shell::CommandDeclaration> commands{{"abrir", "teste:principal"},
                                                        {"apagar", "teste:nenhum"}};
  // The empty list of web views does not bar the call, since a match on the window is enough.
  // Every case below asks from the local start page, so only the command and the window vary.
  const shell::Permissions permissions({{.permission_sets = {"teste:principal"},
                                         .windows = {"principal"},
                                         .webviews = {},
                                         .local_only = true}},
                                       commands);
  const struct {
    const char* command;
    const char* window;
    Decision decision;
  } cases[] = {
      {"abrir", "principal", Decision::allowed},
      {"abrir", "jrelatorios", Decision::refused},
      // Declared, but no grant names its set.
      {"apagar", "principal", Decision::refused},
      {"apagar", "jrelatorios", Decision::refused},
  };
  for (const auto& c : cases)
    EXPECT_EQ(permissions.decide(c.command, {c.window, c.window, start_page}), c.decision)
        << c.command << " in " << c.window;
}

// Unlike the program's commands, these are refused to a local page in any window but the main one.
TEST(Permissions, ShellOperationsReachOnlyGrantedOnesInTheMainWindowOnLocalPages) {
  const auto permissions = program_permissions();
  const char* granted[] = {"core:window:title", "core:window:inner_size", "core:app:name",
                           "core:window:toggle_maximize"};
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
    // The name has to be a known operation, so that the answers below come from the grant and not
    // from a misspelling.
    EXPECT_TRUE(shell::is_page_operation(operation)) << operation;
    for (const auto& w : callers)
      EXPECT_EQ(permissions.decide(operation, {w.window, w.window, w.page}), w.decision)
          << operation << " from " << w.page << " in \"" << w.window << '"';
  }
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
  // Copied into a vector because the other schemes depend on the backend and are added at run
  // time.
  std::vector<Address> cases(std::begin(addresses), std::end(addresses));
  for (const auto& scheme : local_address::other_schemes())
    cases.push_back({scheme + "://app.localhost/index.html", false});
  for (const auto& a : cases) {
    // The same address is judged directly, then through a program command and a shell operation.
    // Both are granted in the main window, so locality alone decides and the three answers must
    // agree.
    EXPECT_EQ(shell::is_local(a.text), a.local) << '"' << a.text << '"';
    EXPECT_EQ(permissions.decide("produto", {"principal", "principal", a.text}),
              a.local ? Decision::allowed : Decision::refused)
        << '"' << a.text << '"';
    EXPECT_EQ(permissions.decide("core:window:title", {"principal", "principal", a.text}),
              a.local ? Decision::allowed : Decision::refused)
        << '"' << a.text << '"';
  }
}

// A grant that names an unknown set is an error and not a grant without effect, so a misspelling
// cannot silently take a permission away.
TEST(Permissions, TheGrantNamesOnlyKnownSetsAndAMisspeltOneStopsTheStart) {
  const auto config = orvane::build_config();
  EXPECT_TRUE(shell::check_grants(config.grants, config.commands));
  // Every operation's set is one a grant may name.
  const auto sets = shell::permission_sets();
  // An operation with an empty set is passed over, since it gives no name to look up.
  for (const auto& op : shell::page_operations())
    if (!op.permission_set.empty()) {
      EXPECT_NE(std::find(sets.begin(), sets.end(), op.permission_set), sets.end()) << op.name;
    }

  // The program's own set is known only by the commands that declare it.
  for (const char* wrong :
       {"core:windw:default", "core:window:Default", "core:window", "", "orvane:Default"}) {
    // Each wrong name is added to a fresh copy beside the valid sets, so one bad name is enough to
    // fail the check and the message must quote that very name, even when it is empty.
    auto grants = config.grants;
    grants.front().permission_sets.push_back(wrong);
    const auto checked = shell::check_grants(grants, config.commands);
    ASSERT_FALSE(checked) << wrong;
    EXPECT_EQ(checked.error().message,
              std::string("o conjunto de permissões \"") + wrong + "\" não existe");
  }
  // The grants that passed at the top fail once the list of commands is empty.
  EXPECT_FALSE(shell::check_grants(config.grants, {}))
      << "a set that no command declares any more still passed";
}

// Commands and page operations are called by name through the same decision, so one name must not
// mean both. The grants are the ones that pass in the test above, which leaves the added command
// as the only cause of the error.
TEST(Permissions, ACommandNamedLikeAPageOperationStopsTheStart) {
  const auto config = orvane::build_config();
  auto commands = config.commands;
  commands.push_back({"core:window:toggle_maximize", "orvane:default"});
  const auto checked = shell::check_grants(config.grants, commands);
  ASSERT_FALSE(checked);
  EXPECT_EQ(checked.error().message,
            "o comando \"core:window:toggle_maximize\" tem o nome de uma operação das páginas");
}

// Compares every operation with every other, so two entries that share a kind fail even if both
// names are found.
TEST(PageOperations, EachNameIsFoundAsItsOwnKindAndNoOther) {
  for (const auto& op : shell::page_operations()) {
    const auto* found = shell::find_page_operation(op.name);
    ASSERT_NE(found, nullptr) << op.name;
    EXPECT_EQ(found->kind, op.kind) << op.name;
    // Entries are told apart by address, which needs both calls to give the same elements; with
    // separate copies each entry would be compared with its own twin.
    for (const auto& other : shell::page_operations())
      if (&other != &op) {
        EXPECT_NE(other.kind, op.kind) << op.name << " and " << other.name;
      }
  }
  // A change of case, a trailing space, a bare prefix and a program command all find nothing.
  for (const char* near : {"core:window:Title", "core:window:title ", "core:window", "produto"})
    EXPECT_EQ(shell::find_page_operation(near), nullptr) << near;
}
