#include <gtest/gtest.h>

#include <string>

#include "local_address.hpp"
#include "shell/stored_data.hpp"

namespace {

using local_address::local;

const std::string start_page = local("/index.html");
const std::string server_page = "http://192.168.1.140:8080/";

}  // namespace

TEST(StoredData, OnlyALocalPageOpeningAWebPageWaitsForTheWorkersToGo) {
  struct Case {
    std::string from;
    std::string to;
    bool waits;
  };
  const Case cases[] = {
      {start_page, server_page, true},
      {local("/index.html?escolher=1"), "https://servidor/", true},
      {local_address::upper(local("")) + "/index.html", "HTTP://SERVIDOR:8080/", true},
      // A worker serves its own origin's visit: a server's pages keep theirs.
      {server_page, "http://192.168.1.140:8080/tela", false},
      {server_page, "http://outro:8080/", false},
      {start_page, local("/index.html?escolher=1"), false},
      {start_page, "about:blank", false},
      {start_page, "data:text/html,x", false},
      // Another port of the local host is another origin, as a server's.
      {local(":1234/"), server_page, false},
      {"about:blank", server_page, false},
      {"", server_page, false},
      {start_page, "", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(shell::drops_workers_first(c.from, c.to), c.waits) << c.from << " to " << c.to;
}

TEST(StoredData, AServersRecordIsTheOneOfItsHost) {
  struct Case {
    const char* name;
    std::string base;
    bool holds;
  };
  const Case cases[] = {
      {"192.168.1.140", "http://192.168.1.140:8080", true},
      {"192.168.1.140", "https://192.168.1.140", true},
      {"servidor.local", "http://SERVIDOR.local:8080", true},
      {"SERVIDOR.local", "http://servidor.local", true},
      {"::1", "http://[::1]:8080", true},
      {"192.168.1.14", "http://192.168.1.140:8080", false},
      {"192.168.1.1400", "http://192.168.1.140:8080", false},
      {"local", "http://servidor.local", false},
      {"", "http://servidor.local", false},
      {"app.localhost", local(""), false},
      {"servidor", "servidor:8080", false},
      {"servidor", "", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(shell::holds_data_of(c.name, c.base), c.holds) << c.name << " of " << c.base;
}
