/*
 * Implements the loopback socket helpers and the server's polling, sending and receiving on
 * Winsock. Sockets start from loopback_stream_socket, which starts Winsock first. Setup calls
 * throw on failure, whereas send_some and receive_some report through Transfer, so that the server
 * can tell a call that would block from a connection that ended. Accepted connections are made
 * non-blocking for that purpose.
 */
#include <winsock2.h>
#include <ws2tcpip.h>

#include <system_error>
#include <vector>

#include "loopback_socket.hpp"
#include "socket_calls.hpp"

namespace orvane::harness {

namespace {

// Must directly follow the failed call, since another Winsock call may replace the last error.
[[noreturn]] void fail(const char* what) {
  throw std::system_error(WSAGetLastError(), std::system_category(), what);
}

SOCKET handle_of(const Socket& socket) { return static_cast<SOCKET>(socket.get()); }

// A test may make sockets before libcurl has started Winsock for itself.
void start_winsock() {
  // A static initialiser runs once even when threads race for it, and is tried again on the next
  // call if it throws.
  static const bool started = [] {
    WSADATA data;
    // WSAStartup returns its error code directly, so fail(), which asks WSAGetLastError, does not
    // fit here.
    if (const int failed = WSAStartup(MAKEWORD(2, 2), &data); failed != 0) {
      throw std::system_error(failed, std::system_category(), "WSAStartup");
    }
    return true;
  }();
  (void)started;
}

Socket loopback_stream_socket() {
  start_winsock();
  // Not inherited, so a program a test starts holds no port open.
  Socket socket(static_cast<NativeSocket>(
      WSASocketW(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, WSA_FLAG_NO_HANDLE_INHERIT)));
  if (!socket) fail("WSASocketW");
  return socket;
}

sockaddr_in loopback_address(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<u_short>(port));
  return address;
}

// A result of 512 gives 512 bytes and no end. A result of 0 means the peer closed in order, so
// `ended` is set; a send of no bytes would look the same, but send_all stops before that. On
// SOCKET_ERROR, WSAEWOULDBLOCK leaves the connection open and other errors end it.
Transfer transfer(int done) {
  if (done != SOCKET_ERROR) return {static_cast<std::size_t>(done), false, done == 0};
  const bool would_block = WSAGetLastError() == WSAEWOULDBLOCK;
  return {0, would_block, !would_block};
}

std::string system_words(int error) {
  return std::system_category().message(error) + " (os error " + std::to_string(error) + ")";
}

}  // namespace

void close_socket(NativeSocket socket) { ::closesocket(static_cast<SOCKET>(socket)); }

Socket bind_loopback_port() {
  Socket socket = loopback_stream_socket();
  // Port 0 lets the system choose a free port, which local_port then reads back.
  const sockaddr_in address = loopback_address(0);
  if (::bind(handle_of(socket), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
    fail("bind");
  return socket;
}

int local_port(const Socket& socket) {
  sockaddr_in address{};
  int length = sizeof address;
  if (::getsockname(handle_of(socket), reinterpret_cast<sockaddr*>(&address), &length) != 0)
    fail("getsockname");
  return ntohs(address.sin_port);
}

void start_listening(const Socket& socket, int backlog) {
  if (::listen(handle_of(socket), backlog) != 0) fail("listen");
}

std::string refused_connection_words() { return system_words(WSAECONNREFUSED); }

std::string reset_connection_words() { return system_words(WSAECONNRESET); }

// Wine's ntdll exports wine_get_version and that of Windows does not, so this is false under Wine.
bool resets_reach_the_peer() {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll == nullptr || GetProcAddress(ntdll, "wine_get_version") == nullptr;
}

bool poll_sockets(std::span<Polled> sockets, int timeout_ms) {
  std::vector<WSAPOLLFD> fds;
  for (const auto& s : sockets) {
    fds.push_back(
        {static_cast<SOCKET>(s.socket),
         static_cast<short>((s.want_read ? POLLRDNORM : 0) | (s.want_write ? POLLWRNORM : 0)), 0});
  }
  // A negative timeout waits without limit. The entries keep the order of `sockets`, so index i
  // carries each result back to its socket.
  const int ready = ::WSAPoll(fds.data(), static_cast<ULONG>(fds.size()), timeout_ms);
  if (ready == SOCKET_ERROR) fail("WSAPoll");
  for (std::size_t i = 0; i < sockets.size(); ++i) {
    sockets[i].readable = (fds[i].revents & POLLRDNORM) != 0;
    sockets[i].writable = (fds[i].revents & POLLWRNORM) != 0;
    // These are reported without being asked for, so they can show up on a socket that wants
    // neither reading nor writing.
    sockets[i].other = (fds[i].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
  }
  return ready > 0;
}

Socket accept_connection(const Socket& listener) {
  // A failed accept does not throw: the server's loop skips an empty socket and waits for the next
  // client.
  Socket connection(static_cast<NativeSocket>(::accept(handle_of(listener), nullptr, nullptr)));
  // Winsock has no per-call flag: a send that would block must return, so
  // that a server whose client stopped reading can still be stopped.
  u_long non_blocking = 1;
  if (connection) ::ioctlsocket(handle_of(connection), FIONBIO, &non_blocking);
  return connection;
}

Transfer send_some(const Socket& socket, std::string_view bytes) {
  return transfer(::send(handle_of(socket), bytes.data(), static_cast<int>(bytes.size()), 0));
}

Transfer receive_some(const Socket& socket, char* buffer, std::size_t size) {
  return transfer(::recv(handle_of(socket), buffer, static_cast<int>(size), 0));
}

void shutdown_sending(const Socket& socket) { ::shutdown(handle_of(socket), SD_SEND); }

void reset_on_close(const Socket& socket) {
  // Lingering switched on with a time of zero makes closesocket discard unsent data and send a
  // reset.
  const linger abort{1, 0};
  ::setsockopt(handle_of(socket), SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&abort),
               sizeof abort);
}

// Winsock has no socket pair: a loopback connection stands in for one.
std::pair<Socket, Socket> closing_signal() {
  const Socket listener = bind_loopback_port();
  start_listening(listener, 1);
  Socket closing = loopback_stream_socket();
  const sockaddr_in address = loopback_address(local_port(listener));
  // The listener's backlog completes this connection before accept is called, so one thread can do
  // both. The listener closes on return, while the connected pair lives on.
  if (::connect(handle_of(closing), reinterpret_cast<const sockaddr*>(&address), sizeof address) !=
      0)
    fail("connect");
  Socket watching(static_cast<NativeSocket>(::accept(handle_of(listener), nullptr, nullptr)));
  if (!watching) fail("accept");
  return {std::move(watching), std::move(closing)};
}

}  // namespace orvane::harness
