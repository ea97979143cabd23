#pragma once
// A loopback HTTP server that answers each connection with a script: what to
// send and when. It misbehaves on purpose, as far as a script says.
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "loopback_socket.hpp"

namespace orvane::harness {

struct Send {
  std::string bytes;
};
struct Pause {
  std::chrono::milliseconds length;
};
// Sends nothing more until the client hangs up or the server stops.
struct Hold {};
// Ends the connection with a reset instead of an orderly close.
struct Reset {};

using Action = std::variant<Send, Pause, Hold, Reset>;
using Script = std::vector<Action>;

// A complete response with a Content-Length, on a connection that closes.
Script respond(std::string_view status, std::string_view headers, std::string_view body);

struct Request {
  std::string head;    // as received, up to and including the empty line
  std::string target;  // e.g. "/api/papel"
};

// Chooses the script for a request. Runs on the connection's own thread.
using Router = std::function<Script(const Request&)>;

class ScriptedServer {
 public:
  explicit ScriptedServer(Router router);
  ~ScriptedServer();
  ScriptedServer(const ScriptedServer&) = delete;
  ScriptedServer& operator=(const ScriptedServer&) = delete;

  int port() const { return port_; }
  std::string url() const;  // "http://127.0.0.1:{port}"
  std::vector<Request> requests() const;

 private:
  void accept_connections();
  void serve(Socket connection);

  Router router_;
  Socket listener_;
  Socket stop_watch_;
  Socket stop_close_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::vector<Request> requests_;
  std::vector<std::thread> connections_;
  std::thread acceptor_;
};

}  // namespace orvane::harness
