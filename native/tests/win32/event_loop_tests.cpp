// The shell's event loop on the Win32 message queue: callbacks come from the
// loop, never from the call that set them up; a handle that goes cancels its
// callback, also from inside it; and the server check runs on it while the
// loop goes on turning.
#include <gtest/gtest.h>
#include <winsock2.h>
#include <ws2tcpip.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "loop_turns.hpp"
#include "probe.hpp"
#include "win32_event_loop.hpp"

namespace {

using namespace std::chrono_literals;
using shell::win32::Win32EventLoop;
using win32_tests::turn_until;

struct Winsock {
  Winsock() {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
  }
  ~Winsock() { WSACleanup(); }
};

struct Socket {
  SOCKET s = INVALID_SOCKET;
  Socket() = default;
  explicit Socket(SOCKET handle) : s(handle) {}
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  ~Socket() { reset(); }
  void reset() {
    if (s != INVALID_SOCKET) closesocket(s);
    s = INVALID_SOCKET;
  }
};

sockaddr_in loopback(u_short port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

// A listening socket on a free loopback port.
struct Listener {
  Socket socket{::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP)};
  u_short port = 0;
  Listener() {
    auto address = loopback(0);
    EXPECT_EQ(bind(socket.s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(listen(socket.s, 4), 0);
    int size = sizeof address;
    getsockname(socket.s, reinterpret_cast<sockaddr*>(&address), &size);
    port = ntohs(address.sin_port);
  }
};

// Two connected ends on loopback.
struct Pair {
  Listener listener;
  Socket client{::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP)};
  Socket server;
  Pair() {
    auto address = loopback(listener.port);
    EXPECT_EQ(connect(client.s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    server.s = accept(listener.socket.s, nullptr, nullptr);
    EXPECT_NE(server.s, INVALID_SOCKET);
  }
};

class Win32Loop : public ::testing::Test {
 protected:
  Winsock winsock;
  Win32EventLoop loop;
};

TEST_F(Win32Loop, TimersFireOnceInTheirOrderAndNotWhenDropped) {
  std::vector<int> fired;
  auto late = loop.after(60ms, [&] { fired.push_back(60); });
  auto soon = loop.after(0ms, [&] { fired.push_back(0); });
  auto middle = loop.after(20ms, [&] { fired.push_back(20); });
  auto dropped = loop.after(0ms, [&] { fired.push_back(-1); });
  auto dropped_later = loop.after(10ms, [&] { fired.push_back(-10); });
  dropped.reset();
  dropped_later.reset();
  EXPECT_TRUE(fired.empty()) << "a timer of zero fired inside the call that set it";
  ASSERT_TRUE(turn_until([&] { return fired.size() == 3; }));
  win32_tests::turn_for(100ms);
  EXPECT_EQ(fired, (std::vector<int>{0, 20, 60}));
}

TEST_F(Win32Loop, ATimerMayDropItselfAndSetAnother) {
  int runs = 0;
  shell::LoopHandlePtr timer;
  timer = loop.after(0ms, [&] {
    ++runs;
    timer = loop.after(5ms, [&] { ++runs; });
  });
  ASSERT_TRUE(turn_until([&] { return runs == 2; }));
  win32_tests::turn_for(50ms);
  EXPECT_EQ(runs, 2);
}

TEST_F(Win32Loop, AWatchSeesItsSocketReadyAndEndsWithItsHandle) {
  Pair pair;
  int calls = 0;
  shell::Readiness seen;
  shell::LoopHandlePtr watch;
  watch = loop.watch(static_cast<shell::Descriptor>(pair.server.s), shell::Interest::read,
                     [&](shell::Readiness ready) {
                       ++calls;
                       seen = ready;
                       // Dropping the watch from its own callback ends it there.
                       watch.reset();
                     });
  win32_tests::turn_for(50ms);
  EXPECT_EQ(calls, 0) << "ready before anything was sent";
  ASSERT_EQ(send(pair.client.s, "x", 1, 0), 1);
  ASSERT_TRUE(turn_until([&] { return calls > 0; }));
  EXPECT_TRUE(seen.readable);
  EXPECT_FALSE(seen.writable);
  EXPECT_FALSE(seen.failed);
  // Still readable, but nobody watches any more.
  ASSERT_EQ(send(pair.client.s, "y", 1, 0), 1);
  win32_tests::turn_for(50ms);
  EXPECT_EQ(calls, 1);

  int writable = 0;
  const auto write_watch =
      loop.watch(static_cast<shell::Descriptor>(pair.client.s), shell::Interest::write,
                 [&](shell::Readiness ready) { writable += ready.writable; });
  ASSERT_TRUE(turn_until([&] { return writable > 0; }));
}

// libcurl changes what it waits for by a new watch of the same socket, made
// before the one it replaces goes: that going must leave the new one be.
TEST_F(Win32Loop, ALaterWatchOfASocketOutlivesTheOneItReplaced) {
  Pair pair;
  const auto socket = static_cast<shell::Descriptor>(pair.server.s);
  int earlier = 0;
  int later = 0;
  auto first = loop.watch(socket, shell::Interest::write, [&](shell::Readiness) { ++earlier; });
  auto second = loop.watch(socket, shell::Interest::read,
                           [&](shell::Readiness ready) { later += ready.readable; });
  first.reset();
  ASSERT_EQ(send(pair.client.s, "x", 1, 0), 1);
  ASSERT_TRUE(turn_until([&] { return later > 0; }));
  EXPECT_EQ(earlier, 0);
}

TEST_F(Win32Loop, APeerThatClosesIsReportedAsFailed) {
  Pair pair;
  shell::Readiness seen;
  bool called = false;
  const auto watch = loop.watch(static_cast<shell::Descriptor>(pair.server.s),
                                shell::Interest::read, [&](shell::Readiness ready) {
                                  seen = ready;
                                  called = true;
                                });
  pair.client.reset();
  ASSERT_TRUE(turn_until([&] { return called && seen.failed; }));
  EXPECT_TRUE(seen.readable) << "a reader must be woken to see the end";
}

// A server that answers a role query after a pause, on its own thread.
class SlowServer {
 public:
  explicit SlowServer(std::chrono::milliseconds pause) {
    thread_ = std::thread([this, pause] {
      Socket peer(accept(listener_.socket.s, nullptr, nullptr));
      char request[2048];
      recv(peer.s, request, sizeof request, 0);
      std::this_thread::sleep_for(pause);
      const std::string body = R"({"papel":"playout"})";
      const std::string answer =
          "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
          std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
      send(peer.s, answer.data(), static_cast<int>(answer.size()), 0);
      shutdown(peer.s, SD_SEND);
      recv(peer.s, request, sizeof request, 0);
    });
  }
  SlowServer(const SlowServer&) = delete;
  SlowServer& operator=(const SlowServer&) = delete;
  ~SlowServer() { thread_.join(); }
  u_short port() const { return listener_.port; }

 private:
  Listener listener_;
  std::thread thread_;
};

TEST_F(Win32Loop, TheServerCheckRunsOnTheLoopWhileItGoesOnTurning) {
  // No proxy from the environment (the C runtime's copy, which the check
  // reads): it goes straight to loopback.
  _putenv_s("NO_PROXY", "*");
  SlowServer server(300ms);
  const std::string address = "127.0.0.1:" + std::to_string(server.port());
  std::optional<orvane::ProbeOutcome> outcome;
  int ticks_before_answer = 0;
  shell::LoopHandlePtr tick;
  std::function<void()> count = [&] {
    if (!outcome) ++ticks_before_answer;
    tick = loop.after(10ms, count);
  };
  tick = loop.after(10ms, count);
  const auto check =
      orvane::probe(loop, address, [&](orvane::ProbeOutcome got) { outcome = std::move(got); });
  EXPECT_FALSE(outcome) << "the check answered inside the call that started it";
  ASSERT_TRUE(turn_until([&] { return outcome.has_value(); }));
  tick.reset();
  ASSERT_TRUE(outcome->ok()) << outcome->error().message;
  EXPECT_EQ(outcome->value().base, "http://" + address);
  EXPECT_EQ(outcome->value().papel, "playout");
  // The 300 ms pause passed on the loop, not inside a call.
  EXPECT_GT(ticks_before_answer, 5);
}

}  // namespace
