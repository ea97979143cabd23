/*
 * Carries out the loopback socket calls with POSIX sockets. A socket is bound first, then
 * local_port can read the port the system chose and start_listening opens it to clients;
 * poll_sockets tells when a connection can be read or written. Calls that set up or wait throw
 * with errno when they fail, while accepting, sending and receiving give the failure back as a
 * value.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <vector>

#include "loopback_socket.hpp"
#include "socket_calls.hpp"

namespace orvane::harness {

namespace {

[[noreturn]] void fail(const char* what) {
  throw std::system_error(errno, std::system_category(), what);
}

int fd_of(const Socket& socket) { return static_cast<int>(socket.get()); }

// Reads errno, so it must be given the call's result directly. A result of 5 becomes {5, false,
// false}, 0 becomes {0, false, true}, and -1 with EAGAIN becomes {0, true, false}. An interrupted
// call counts as one that would block, so that a signal is not taken for the end of the
// connection.
Transfer transfer(ssize_t done) {
  if (done >= 0) return {static_cast<std::size_t>(done), false, done == 0};
  const bool would_block = errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
  return {0, would_block, !would_block};
}

}  // namespace

void close_socket(NativeSocket socket) { ::close(static_cast<int>(socket)); }

Socket bind_loopback_port() {
  Socket socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!socket) fail("socket");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  if (::bind(fd_of(socket), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    // The exception destroys `socket`, which closes the descriptor.
    fail("bind");
  }
  return socket;
}

int local_port(const Socket& socket) {
  sockaddr_in address{};
  socklen_t length = sizeof address;
  if (::getsockname(fd_of(socket), reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    fail("getsockname");
  }
  return ntohs(address.sin_port);
}

void start_listening(const Socket& socket, int backlog) {
  if (::listen(fd_of(socket), backlog) != 0) fail("listen");
}

std::string refused_connection_words() { return "Connection refused (os error 111)"; }

std::string reset_connection_words() { return "Connection reset by peer (os error 104)"; }

bool resets_reach_the_peer() { return true; }

bool poll_sockets(std::span<Polled> sockets, int timeout_ms) {
  std::vector<pollfd> fds;
  for (const auto& s : sockets) {
    fds.push_back({static_cast<int>(s.socket),
                   static_cast<short>((s.want_read ? POLLIN : 0) | (s.want_write ? POLLOUT : 0)),
                   0});
  }
  int ready = 0;
  // A signal starts the wait again with the whole timeout, so the total can be longer than
  // timeout_ms.
  while ((ready = ::poll(fds.data(), fds.size(), timeout_ms)) < 0) {
    if (errno != EINTR) fail("poll");
  }
  for (std::size_t i = 0; i < sockets.size(); ++i) {
    sockets[i].readable = (fds[i].revents & POLLIN) != 0;
    sockets[i].writable = (fds[i].revents & POLLOUT) != 0;
    // The system reports these three even for a socket polled with neither want_read nor
    // want_write.
    sockets[i].other = (fds[i].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
  }
  return ready > 0;
}

// A failed accept gives an empty Socket, since the -1 of accept4 is also no_socket.
Socket accept_connection(const Socket& listener) {
  return Socket(::accept4(fd_of(listener), nullptr, nullptr, SOCK_CLOEXEC));
}

Transfer send_some(const Socket& socket, std::string_view bytes) {
  // Without MSG_NOSIGNAL, sending to a peer that has closed would raise SIGPIPE and by default end
  // the test process.
  return transfer(::send(fd_of(socket), bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT));
}

Transfer receive_some(const Socket& socket, char* buffer, std::size_t size) {
  // Waits when nothing has arrived, unlike send_some, so poll for readability first.
  return transfer(::recv(fd_of(socket), buffer, size, 0));
}

void shutdown_sending(const Socket& socket) { ::shutdown(fd_of(socket), SHUT_WR); }

void reset_on_close(const Socket& socket) {
  // With a linger time of zero, close drops unsent data and sends a reset in place of an orderly
  // end.
  const linger abort{.l_onoff = 1, .l_linger = 0};
  ::setsockopt(fd_of(socket), SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
}

// Two connected ends: closing one makes the other poll as ready, which can wake a loop that waits
// in poll_sockets.
std::pair<Socket, Socket> closing_signal() {
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) fail("socketpair");
  return {Socket(ends[0]), Socket(ends[1])};
}

}  // namespace orvane::harness
