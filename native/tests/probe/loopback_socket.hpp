#pragma once
// An owned loopback TCP socket for tests, on the system's own socket calls
// (posix_loopback_socket.cpp, win32_loopback_socket.cpp).
#include <cstdint>
#include <string>
#include <utility>

namespace orvane::harness {

// Wide enough for a descriptor and for a Winsock SOCKET; -1 is neither.
using NativeSocket = std::intptr_t;
inline constexpr NativeSocket no_socket = -1;

void close_socket(NativeSocket socket);

class Socket {
 public:
  Socket() = default;
  explicit Socket(NativeSocket socket) : socket_(socket) {}
  Socket(Socket&& other) noexcept : socket_(std::exchange(other.socket_, no_socket)) {}
  Socket& operator=(Socket&& other) noexcept {
    std::swap(socket_, other.socket_);
    return *this;
  }
  ~Socket() {
    if (socket_ != no_socket) close_socket(socket_);
  }

  NativeSocket get() const { return socket_; }
  explicit operator bool() const { return socket_ != no_socket; }

 private:
  NativeSocket socket_ = no_socket;
};

// A TCP socket bound to 127.0.0.1 on a port the system picks, not yet
// listening: connecting to it is refused for as long as it stays open.
Socket bind_loopback_port();
int local_port(const Socket& socket);
void start_listening(const Socket& socket, int backlog);

// How the probe reports a connection that the system refused: the system's
// own words and number, which differ between systems.
std::string refused_connection_words();
// The same of a connection that the server reset.
std::string reset_connection_words();

// Whether closing a socket after reset_on_close resets the connection. Wine
// closes it in order instead, as if no linger time were set.
bool resets_reach_the_peer();

}  // namespace orvane::harness
