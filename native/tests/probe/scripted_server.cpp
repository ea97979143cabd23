/*
 * Accepts loopback connections on one thread and serves each on a thread of its own: read a
 * request head, record it, ask the router for a script, then perform its actions in turn. Socket
 * waits go through wait_for, which also watches the stop socket, so closing the other end of that
 * pair wakes the waiting threads together. The mutex guards the recorded requests while connection
 * threads add to them.
 */
#include "scripted_server.hpp"

#include <array>
#include <optional>

#include "socket_calls.hpp"

namespace orvane::harness {

namespace {

constexpr std::size_t max_request_head = 1 << 20;

enum class Wait { ready, hung_up, stopped, timed_out };

// What a wait is for; `nothing` waits for a hang-up, a stop or the time.
enum class Until { sendable, receivable, nothing };

// Waits until `socket` is as `until` says, the server stops, or the time
// runs out. Data that the client sends meanwhile, unless waited for, is read
// and dropped, so that a hang-up shows.
Wait wait_for(const Socket& socket, Until until, const Socket& stop, int timeout_ms) {
  for (;;) {
    std::array<Polled, 2> sockets{Polled{socket.get(), true, until == Until::sendable},
                                  Polled{stop.get(), true, false}};
    if (!poll_sockets(sockets, timeout_ms)) return Wait::timed_out;
    // Checked first, so a stop wins over a socket that is ready at the same moment.
    if (sockets[1].readable || sockets[1].other) return Wait::stopped;
    // An orderly close also makes a socket readable: a caller waiting to receive gets `ready` and
    // learns of the end from its own read.
    if ((until == Until::sendable && sockets[0].writable) ||
        (until == Until::receivable && sockets[0].readable))
      return Wait::ready;
    char scratch[4096];
    if (receive_some(socket, scratch, sizeof scratch).ended) return Wait::hung_up;
  }
}

bool send_all(const Socket& socket, std::string_view bytes, const Socket& stop) {
  while (!bytes.empty()) {
    if (wait_for(socket, Until::sendable, stop, -1) != Wait::ready) return false;
    // A send may take part of the bytes, or none if it would block; the rest goes round again
    // after another wait.
    const Transfer sent = send_some(socket, bytes);
    if (sent.ended) return false;
    bytes.remove_prefix(sent.bytes);
  }
  return true;
}

std::optional<Request> read_request(const Socket& socket, const Socket& stop) {
  std::string head;
  while (head.find("\r\n\r\n") == std::string::npos) {
    // Tested before each read, so an unfinished head can grow to 1 MiB plus 4096 bytes before it
    // is given up.
    if (head.size() > max_request_head) return std::nullopt;
    if (wait_for(socket, Until::receivable, stop, -1) != Wait::ready) return std::nullopt;
    char chunk[4096];
    const Transfer got = receive_some(socket, chunk, sizeof chunk);
    if (got.ended) return std::nullopt;
    head.append(chunk, got.bytes);
  }
  // Drops body bytes that arrived in the same read as the head.
  head.resize(head.find("\r\n\r\n") + 4);
  // In "GET /api/papel HTTP/1.1" the spaces are at 3 and 14, so the target starts at 4 and is 10
  // long.
  const std::size_t target_begin = head.find(' ') + 1;
  const std::size_t target_end = head.find(' ', target_begin);
  return Request{head, head.substr(target_begin, target_end - target_begin)};
}

}  // namespace

// Each line in `headers` must bring its own CRLF, because Content-Length follows directly.
Script respond(std::string_view status, std::string_view headers, std::string_view body) {
  std::string bytes = "HTTP/1.1 " + std::string(status) + "\r\n" + std::string(headers) +
                      "Content-Length: " + std::to_string(body.size()) +
                      "\r\nConnection: close\r\n\r\n" + std::string(body);
  return {Send{std::move(bytes)}};
}

ScriptedServer::ScriptedServer(Router router)
    : router_(std::move(router)), listener_(bind_loopback_port()) {
  start_listening(listener_, 64);
  port_ = local_port(listener_);
  std::tie(stop_watch_, stop_close_) = closing_signal();
  // Started last, since the thread uses the listener and the stop socket at once.
  acceptor_ = std::thread(&ScriptedServer::accept_connections, this);
}

ScriptedServer::~ScriptedServer() {
  // The order matters: the close wakes the threads, and joining the acceptor ends additions to
  // `connections_`, which can then be walked without the lock. Holding the mutex here could
  // deadlock with a thread about to record its request.
  stop_close_ = Socket();
  acceptor_.join();
  for (auto& connection : connections_) connection.join();
}

std::string ScriptedServer::url() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::vector<Request> ScriptedServer::requests() const {
  const std::lock_guard lock(mutex_);
  return requests_;
}

void ScriptedServer::accept_connections() {
  for (;;) {
    if (wait_for(listener_, Until::receivable, stop_watch_, -1) != Wait::ready) return;
    Socket connection = accept_connection(listener_);
    if (!connection) continue;
    const std::lock_guard lock(mutex_);
    connections_.emplace_back(&ScriptedServer::serve, this, std::move(connection));
  }
}

void ScriptedServer::serve(Socket connection) {
  auto request = read_request(connection, stop_watch_);
  if (!request) return;
  {
    const std::lock_guard lock(mutex_);
    // Recorded before the script runs, so a client that has its answer finds its request in
    // requests().
    requests_.push_back(*request);
  }
  // Connection threads may call the router at the same time, so it must bear concurrent calls.
  for (const auto& action : router_(*request)) {
    bool go_on = true;
    if (const auto* send = std::get_if<Send>(&action)) {
      go_on = send_all(connection, send->bytes, stop_watch_);
    } else if (const auto* pause = std::get_if<Pause>(&action)) {
      // The script goes on only if the full pause passed; a hang-up or a stop ends it.
      go_on = wait_for(connection, Until::nothing, stop_watch_,
                       static_cast<int>(pause->length.count())) == Wait::timed_out;
    } else if (std::holds_alternative<Hold>(action)) {
      go_on = false;
      wait_for(connection, Until::nothing, stop_watch_, -1);
    } else {
      reset_on_close(connection);
      return;
    }
    if (!go_on) return;
  }
  // End of the script: the end of a close-delimited body. Wait for the client
  // to hang up, so that nothing it has not read is lost to a reset.
  shutdown_sending(connection);
  wait_for(connection, Until::nothing, stop_watch_, -1);
}

}  // namespace orvane::harness
