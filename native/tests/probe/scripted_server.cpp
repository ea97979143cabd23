/*
 * Answers loopback HTTP clients with scripted bytes, pauses, holds and resets, using one accepting
 * thread and a further thread per connection. A connection's thread reads the request head,
 * records it, asks the router for a script and plays the actions in order until one of them ends
 * it. Blocking steps poll the read end of a pipe beside their socket, so closing the write end
 * wakes them all. The recorded requests are shared between threads and guarded by the mutex.
 * Destruction signals first and joins afterwards, acceptor before connections.
 */
#include "scripted_server.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <optional>
#include <system_error>

namespace orvane::harness {

namespace {

// Reads errno at once, so call it directly after the failed system call, before anything else can
// overwrite the value.
[[noreturn]] void fail(const char* what) {
  throw std::system_error(errno, std::system_category(), what);
}

// Checked before a further read, so a head may pass this by at most one 4096-byte chunk before it
// is refused.
constexpr std::size_t max_request_head = 1 << 20;

enum class Wait { ready, hung_up, stopped, timed_out };

// Waits until `fd` is ready for `events`, the server stops, or the time runs
// out. Data that the client sends meanwhile is read and dropped, so that a
// hang-up shows.
Wait wait_for(int fd, short events, int stop_fd, int timeout_ms) {
  // Each pass polls again after an interrupted call or after dropped input; the other outcomes
  // return.
  for (;;) {
    // POLLIN is added to whatever the caller asks for, since a hang-up is noticed by reading. With
    // `events` 0 the result can never be `ready`, which is how pauses and holds use this function.
    pollfd fds[] = {{fd, static_cast<short>(events | POLLIN), 0}, {stop_fd, POLLIN, 0}};
    const int ready = ::poll(fds, 2, timeout_ms);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) fail("poll");
    if (ready == 0) return Wait::timed_out;
    // Stop is tested first, so a stopping server wins even when the socket is ready too.
    if (fds[1].revents != 0) return Wait::stopped;
    if ((fds[0].revents & events) != 0) return Wait::ready;
    // Reached when the socket has input or an error that the caller did not ask for. A return of 0
    // is an orderly close and a negative one an error; both count as a hang-up.
    char scratch[4096];
    if (::recv(fd, scratch, sizeof scratch, 0) <= 0) return Wait::hung_up;
  }
}

// Returns false when the client is gone or the server stops, which ends the script. An empty view
// succeeds without touching the socket.
bool send_all(int fd, std::string_view bytes, int stop_fd) {
  while (!bytes.empty()) {
    if (wait_for(fd, POLLOUT, stop_fd, -1) != Wait::ready) return false;
    // MSG_DONTWAIT keeps a large send from blocking where the stop pipe would go unseen; it may
    // send part, and the loop waits again for the rest. MSG_NOSIGNAL turns a write to a closed
    // peer into an error instead of a SIGPIPE that would end the test process.
    const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (sent < 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

// Returns nothing when the client closes early, the server stops or the head grows too large; the
// connection then closes without an answer and without being recorded.
std::optional<Request> read_request(int fd, int stop_fd) {
  std::string head;
  while (head.find("\r\n\r\n") == std::string::npos) {
    if (head.size() > max_request_head) return std::nullopt;
    pollfd fds[] = {{fd, POLLIN, 0}, {stop_fd, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      fail("poll");
    }
    if (fds[1].revents != 0) return std::nullopt;
    char chunk[4096];
    const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
    if (got <= 0) return std::nullopt;
    head.append(chunk, static_cast<std::size_t>(got));
  }
  // A chunk may carry bytes from beyond the empty line, such as a body; they are cut off here.
  head.resize(head.find("\r\n\r\n") + 4);
  // In "GET /api/papel HTTP/1.1" the first space is at 3, so the target begins at 4, ends at 14
  // and is 10 characters long.
  const std::size_t target_begin = head.find(' ') + 1;
  const std::size_t target_end = head.find(' ', target_begin);
  return Request{head, head.substr(target_begin, target_end - target_begin)};
}

}  // namespace

// Port 0 lets the system choose a free port. The socket is bound but not yet listening, and the
// port stays taken for as long as the returned descriptor is open.
FileDescriptor bind_loopback_port() {
  FileDescriptor socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!socket) fail("socket");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  if (::bind(socket.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    fail("bind");
  }
  return socket;
}

// Asks the socket itself, since the port chosen by the system is known nowhere else, and converts
// it from network byte order.
int local_port(const FileDescriptor& socket) {
  sockaddr_in address{};
  socklen_t length = sizeof address;
  if (::getsockname(socket.get(), reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    fail("getsockname");
  }
  return ntohs(address.sin_port);
}

// `headers` is pasted in front of Content-Length, so a non-empty one must end each line with CRLF.
// A body of "hi" gives "Content-Length: 2".
Script respond(std::string_view status, std::string_view headers, std::string_view body) {
  std::string bytes = "HTTP/1.1 " + std::string(status) + "\r\n" + std::string(headers) +
                      "Content-Length: " + std::to_string(body.size()) +
                      "\r\nConnection: close\r\n\r\n" + std::string(body);
  return {Send{std::move(bytes)}};
}

// The acceptor starts last because it uses the listener, the stop pipe and the router at once.
// Listening begins before the constructor returns, so a client may connect straight away.
ScriptedServer::ScriptedServer(Router router)
    : router_(std::move(router)), listener_(bind_loopback_port()) {
  if (::listen(listener_.get(), 64) != 0) fail("listen");
  port_ = local_port(listener_);
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) fail("pipe2");
  stop_read_ = FileDescriptor(ends[0]);
  stop_write_ = FileDescriptor(ends[1]);
  acceptor_ = std::thread(&ScriptedServer::accept_connections, this);
}

ScriptedServer::~ScriptedServer() {
  // Closing the write end makes the read end readable for every waiter.
  stop_write_ = FileDescriptor();
  // Once the acceptor has ended, nothing adds to `connections_`, so the loop below can walk it
  // without the lock.
  acceptor_.join();
  for (auto& connection : connections_) connection.join();
}

std::string ScriptedServer::url() const { return "http://127.0.0.1:" + std::to_string(port_); }

// Returns a copy made under the lock, so a test can look through it while connections still add
// requests.
std::vector<Request> ScriptedServer::requests() const {
  const std::lock_guard lock(mutex_);
  return requests_;
}

void ScriptedServer::accept_connections() {
  for (;;) {
    if (wait_for(listener_.get(), POLLIN, stop_read_.get(), -1) != Wait::ready) return;
    FileDescriptor connection(::accept4(listener_.get(), nullptr, nullptr, SOCK_CLOEXEC));
    // An accept may fail although poll reported a client, for instance when that client has
    // already given up; the loop then waits for the next one.
    if (!connection) continue;
    const std::lock_guard lock(mutex_);
    connections_.emplace_back(&ScriptedServer::serve, this, std::move(connection));
  }
}

void ScriptedServer::serve(FileDescriptor connection) {
  const int fd = connection.get();
  const int stop_fd = stop_read_.get();
  auto request = read_request(fd, stop_fd);
  if (!request) return;
  {
    // Recording comes before the script runs, so a client that has received any scripted byte can
    // already find its request in `requests()`. The lock is released before the router is called.
    const std::lock_guard lock(mutex_);
    requests_.push_back(*request);
  }
  for (const auto& action : router_(*request)) {
    bool go_on = true;
    if (const auto* send = std::get_if<Send>(&action)) {
      go_on = send_all(fd, send->bytes, stop_fd);
    } else if (const auto* pause = std::get_if<Pause>(&action)) {
      // The pause counts as done when its time runs out; a hang-up or a stop during it ends the
      // script.
      go_on = wait_for(fd, 0, stop_fd, static_cast<int>(pause->length.count())) == Wait::timed_out;
    } else if (std::holds_alternative<Hold>(action)) {
      go_on = false;
      wait_for(fd, 0, stop_fd, -1);
    } else {
      // Closing with a zero linger time sends a reset.
      const linger abort{.l_onoff = 1, .l_linger = 0};
      ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
      // Returning here skips the orderly shutdown below; the descriptor closes as `connection`
      // goes out of scope.
      return;
    }
    if (!go_on) return;
  }
  // End of the script: the end of a close-delimited body. Wait for the client
  // to hang up, so that nothing it has not read is lost to a reset.
  ::shutdown(fd, SHUT_WR);
  wait_for(fd, 0, stop_fd, -1);
}

}  // namespace orvane::harness
