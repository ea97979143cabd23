#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "shell/local_origin.hpp"
#include "shell/recovery_history.hpp"

using shell::NavigationKind;
using shell::PageNavigation;
using shell::RetryLoad;

// The entries a recovery page finds itself in: in place of the address's
// failed load, or after the address's own entry when its renderer ended.
TEST(RecoveryHistory, APageIsTriedFromItsEntryWithoutAddingOne) {
  struct Case {
    std::string_view address;
    std::string shown_under;
    std::string_view previous;
    RetryLoad retry;
  };
  const std::string_view screen = "http://10.0.0.5:8080/tela?canal=1";
  const std::string start = std::string(shell::local_origin) + "/index.html";
  const Case cases[] = {
      {screen, std::string(screen), "http://10.0.0.5:8080/antes", RetryLoad::reload},
      {"https://servidor.local/tela", "https://servidor.local/tela", "", RetryLoad::reload},
      // After a crash: the address's entry is the one before.
      {screen, std::string(screen), screen, RetryLoad::go_back},
      {start, "about:blank", start, RetryLoad::go_back},
      // A local address is shown under no address of its own: reloading
      // that would load an empty document, not the address.
      {start, "about:blank", "", RetryLoad::load_address},
  };
  for (const auto& c : cases) {
    const std::string shown = shell::recovery_page_uri(c.address);
    EXPECT_EQ(shown, c.shown_under) << c.address;
    EXPECT_EQ(shell::retry_load(c.address, shown, c.previous), c.retry)
        << c.address << " after " << c.previous;
  }
}

TEST(RecoveryHistory, AnyOtherEntryGivesWayToALoadOfTheAddress) {
  struct Case {
    std::string_view address;
    std::string_view entry;
    std::string_view previous;
  };
  const Case cases[] = {
      {"http://10.0.0.5/tela", "", ""},  // no entry yet, or not the page's
      {"http://10.0.0.5/tela", "http://10.0.0.5/outra", "http://10.0.0.5/antes"},
      {"http://10.0.0.5/tela", "http://10.0.0.5/tela?canal=1", "http://10.0.0.5/tela?canal=2"},
      {"http://10.0.0.5/tela", "about:blank", "about:blank"},
      {"", "", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(shell::retry_load(c.address, c.entry, c.previous), RetryLoad::load_address)
        << c.address << " from " << c.entry << " after " << c.previous;
}

TEST(RecoveryHistory, ANavigationFromThePageToItsAddressOrAnyReloadIsATry) {
  const std::string_view address = "http://10.0.0.5/tela?canal=1";
  const std::string chooser = std::string(shell::local_origin) + "/index.html?escolher=1";
  struct Case {
    std::string_view target;
    NavigationKind kind;
    RetryLoad tries;
    PageNavigation navigation;
  };
  const Case cases[] = {
      // The page's own try, or the same made by the operator.
      {address, NavigationKind::reload, RetryLoad::reload, PageNavigation::engine_tries},
      {address, NavigationKind::back_forward, RetryLoad::go_back, PageNavigation::engine_tries},
      {address, NavigationKind::other, RetryLoad::load_address, PageNavigation::engine_tries},
      // A step back or forward to the address adds no entry either.
      {address, NavigationKind::back_forward, RetryLoad::reload, PageNavigation::engine_tries},
      {address, NavigationKind::back_forward, RetryLoad::load_address,
       PageNavigation::engine_tries},
      // Its button, and the menu's reload of a page in an entry of its own.
      {address, NavigationKind::other, RetryLoad::reload, PageNavigation::shell_tries},
      {address, NavigationKind::other, RetryLoad::go_back, PageNavigation::shell_tries},
      {address, NavigationKind::reload, RetryLoad::go_back, PageNavigation::shell_tries},
      {"about:blank", NavigationKind::reload, RetryLoad::go_back, PageNavigation::shell_tries},
      {"about:blank", NavigationKind::reload, RetryLoad::load_address, PageNavigation::shell_tries},
      // The operator leaves.
      {"http://10.0.0.5/tela", NavigationKind::other, RetryLoad::reload, PageNavigation::elsewhere},
      {"http://10.0.0.5/antes", NavigationKind::back_forward, RetryLoad::go_back,
       PageNavigation::elsewhere},
      {chooser, NavigationKind::other, RetryLoad::go_back, PageNavigation::elsewhere},
  };
  for (const auto& c : cases)
    EXPECT_EQ(shell::page_navigation(address, c.target, c.kind, c.tries), c.navigation)
        << c.target << " as " << static_cast<int>(c.kind) << " when trying by "
        << static_cast<int>(c.tries);
  // A page that stands for nothing has no tries to make.
  EXPECT_EQ(shell::page_navigation("", "", NavigationKind::other, RetryLoad::load_address),
            PageNavigation::elsewhere);
}

TEST(RecoveryHistory, OnlyARequestWithoutEffectsIsSentAgainUnasked) {
  for (std::string_view method : {"GET", "HEAD"}) EXPECT_TRUE(shell::repeatable_unasked(method));
  // Methods are case-sensitive: the engine names them in capitals.
  for (std::string_view method : {"POST", "PUT", "PATCH", "DELETE", "get", ""})
    EXPECT_FALSE(shell::repeatable_unasked(method)) << method;
}
