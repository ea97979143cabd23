#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "shell/recovery_history.hpp"

using shell::RetryLoad;

TEST(RecoveryHistory, APageShownUnderItsAddressIsTriedByReloadingItsEntry) {
  struct Case {
    std::string_view address;
    std::string shown_under;
    RetryLoad retry;
  };
  const Case cases[] = {
      {"http://10.0.0.5:8080/tela?canal=1", "http://10.0.0.5:8080/tela?canal=1", RetryLoad::reload},
      {"https://servidor.local/tela", "https://servidor.local/tela", RetryLoad::reload},
      // A local address is shown under no address of its own: reloading
      // that would load an empty document, not the address.
      {"orvane://app.localhost/index.html", "about:blank", RetryLoad::load_address},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shell::recovery_page_uri(c.address), c.shown_under) << c.address;
    EXPECT_EQ(shell::retry_load(c.address, shell::recovery_page_uri(c.address)), c.retry)
        << c.address;
  }
}

TEST(RecoveryHistory, AnyOtherEntryGivesWayToALoadOfTheAddress) {
  struct Case {
    std::string_view address;
    std::string_view entry;
  };
  const Case cases[] = {
      {"http://10.0.0.5/tela", ""},                       // no entry yet, or not the page's
      {"http://10.0.0.5/tela", "http://10.0.0.5/outra"},  // a page the operator went to
      {"http://10.0.0.5/tela", "http://10.0.0.5/tela?canal=1"},
      {"http://10.0.0.5/tela", "about:blank"},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(shell::retry_load(c.address, c.entry), RetryLoad::load_address)
        << c.address << " from " << c.entry;
}

TEST(RecoveryHistory, ANavigationFromThePageToItsAddressOrAnyReloadIsATry) {
  using shell::PageNavigation;
  const std::string_view address = "http://10.0.0.5/tela?canal=1";
  struct Case {
    std::string_view target;
    bool reload;
    PageNavigation navigation;
  };
  const Case cases[] = {
      {address, true, PageNavigation::engine_tries},       // the page's entry, reloaded
      {address, false, PageNavigation::shell_tries},       // its button
      {"about:blank", true, PageNavigation::shell_tries},  // a local address's page, reloaded
      {"http://10.0.0.5/tela", false, PageNavigation::elsewhere},
      {"orvane://app.localhost/index.html?escolher=1", false, PageNavigation::elsewhere},
  };
  for (const auto& c : cases)
    EXPECT_EQ(shell::page_navigation(address, c.target, c.reload), c.navigation)
        << c.target << (c.reload ? " reloaded" : "");
  // A page that stands for nothing has no tries to make.
  EXPECT_EQ(shell::page_navigation("", "", false), PageNavigation::elsewhere);
}

TEST(RecoveryHistory, OnlyARequestWithoutEffectsIsSentAgainUnasked) {
  for (std::string_view method : {"GET", "HEAD"}) EXPECT_TRUE(shell::repeatable_unasked(method));
  // Methods are case-sensitive: the engine names them in capitals.
  for (std::string_view method : {"POST", "PUT", "PATCH", "DELETE", "get", ""})
    EXPECT_FALSE(shell::repeatable_unasked(method)) << method;
}
