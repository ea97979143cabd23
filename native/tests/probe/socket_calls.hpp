#pragma once
// The few socket calls the scripted server makes, alike on every system:
// waiting on several sockets, sending without blocking or signals, and a
// pair whose one end becomes readable when the other closes.
#include <cstddef>
#include <span>
#include <string_view>
#include <utility>

#include "loopback_socket.hpp"

namespace orvane::harness {

struct Polled {
  NativeSocket socket;
  bool want_read = false;
  bool want_write = false;
  // Set by poll_sockets.
  bool readable = false;
  bool writable = false;
  bool other = false;  // hang-up or error
};

// Waits until one of `sockets` is ready, or `timeout_ms` has passed (-1: no
// limit); false on a timeout.
bool poll_sockets(std::span<Polled> sockets, int timeout_ms);

// Accepts a connection that poll_sockets said is waiting; empty if it went.
Socket accept_connection(const Socket& listener);

// What a call sent or received: bytes, or none because it would block, or
// the end of the connection (a failure, or for receiving an orderly close).
struct Transfer {
  std::size_t bytes = 0;
  bool would_block = false;
  bool ended = false;
};
Transfer send_some(const Socket& socket, std::string_view bytes);
Transfer receive_some(const Socket& socket, char* buffer, std::size_t size);

void shutdown_sending(const Socket& socket);
// Closing the socket afterwards sends a reset instead of an orderly close.
void reset_on_close(const Socket& socket);

// {watching end, closing end}: once the closing end closes, the watching end
// is readable for every waiter.
std::pair<Socket, Socket> closing_signal();

}  // namespace orvane::harness
