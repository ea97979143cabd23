#pragma once
// When what servers' pages keep in the engine goes.
#include <functional>
#include <string>
#include <string_view>

namespace shell {

// A server's service worker answers the navigations of its origin before the
// server does. The start page checks an address before it opens it, so no
// worker of an earlier visit may stand in for the server it checked: a
// main-frame navigation from a local page to a web page waits until the
// engine has dropped every worker.
bool drops_workers_first(std::string_view from, std::string_view to);

// Whether the engine's record `name` (a host, as the engine files cookies,
// storage, caches and workers) holds what the pages of the server at `base`
// stored. Servers on one host share it, whatever their ports.
bool holds_data_of(std::string_view name, std::string_view base);

// The engine's store of what servers' pages keep, as the program's commands
// reach it.
class ServerData {
 public:
  virtual ~ServerData() = default;
  // Drops what the pages of the server at `base` stored, then calls `done`.
  virtual void forget(std::string base, std::function<void()> done) = 0;
};

}  // namespace shell
