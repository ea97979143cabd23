// Which windows the application opens, and what the engine may show in them.
#include <gtest/gtest.h>

#include <string>

#include "local_address.hpp"
#include "shell/page_pattern.hpp"
#include "shell/shown_addresses.hpp"
#include "shell/window_limit.hpp"

namespace {

TEST(WindowLimit, OpensTheThirtySecondWindowAndNoMore) {
  struct Row {
    std::size_t open;
    bool may;
  };
  for (const auto& [open, may] : {Row{0, true}, Row{1, true}, Row{30, true}, Row{31, true},
                                  Row{32, false}, Row{33, false}, Row{1000, false}})
    EXPECT_EQ(shell::may_open_window(open), may) << open << " open";
}

TEST(ShownAddresses, AreTheWebTheLocalOriginAndWhatPagesMake) {
  struct Row {
    std::string address;
    bool shown;
  };
  for (const auto& [address, shown] : {
           Row{"http://127.0.0.1:8081/", true},
           Row{"HTTPS://servidor.exemplo/tela", true},
           Row{local_address::local("/index.html"), true},
           Row{"about:blank", true},
           Row{"data:text/html,oi", true},
           Row{"blob:http://127.0.0.1:8081/6f1c", true},
           Row{"file:///etc/passwd", false},
           Row{"webkit://gpu", false},
           Row{"mailto:operador@exemplo", false},
           Row{"javascript:alert(1)", false},
           Row{"ftp://servidor.exemplo/", false},
           Row{"ws://127.0.0.1:8081/", false},
       }) {
    const auto url = shell::Url::parse(address);
    ASSERT_TRUE(url) << address;
    EXPECT_EQ(shell::engine_may_show(*url), shown) << address;
  }
}

TEST(PagesPattern, NamesTheOriginsSchemeAndHostForEveryPath) {
  EXPECT_EQ(shell::pages_pattern({"orvane", "app.localhost", std::nullopt}),
            "orvane://app.localhost/*");
  // The engine's patterns have no port: the native end's test holds it.
  EXPECT_EQ(shell::pages_pattern({"orvane", "app.localhost", 8080}), "orvane://app.localhost/*");
}

}  // namespace
