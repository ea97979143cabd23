// The shell's event loop on GLib: callbacks come from the loop, never from
// the call that set them up, and a handle that goes cancels its callback,
// also from inside that callback.
#include <glib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "gtk_event_loop.hpp"

namespace {

using namespace std::chrono_literals;

// Turns the default context until `done` holds or a generous bound passes.
template <class Done>
bool turn_until(Done done) {
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (!done() && std::chrono::steady_clock::now() < deadline)
    g_main_context_iteration(nullptr, FALSE);
  return done();
}

struct Pipe {
  int fds[2] = {-1, -1};
  Pipe() { EXPECT_EQ(::pipe(fds), 0); }
  ~Pipe() {
    ::close(fds[0]);
    ::close(fds[1]);
  }
};

TEST(GlibEventLoop, TimersFireOnceInTheirOrderAndNotWhenDropped) {
  shell::gtk::GlibEventLoop loop;
  std::vector<int> fired;
  auto late = loop.after(30ms, [&] { fired.push_back(30); });
  auto soon = loop.after(0ms, [&] { fired.push_back(0); });
  auto dropped = loop.after(0ms, [&] { fired.push_back(-1); });
  dropped.reset();
  EXPECT_TRUE(fired.empty()) << "a timer of zero fired inside the call that set it";
  ASSERT_TRUE(turn_until([&] { return fired.size() == 2; }));
  EXPECT_EQ(fired, (std::vector<int>{0, 30}));
}

TEST(GlibEventLoop, AWatchSeesItsDescriptorReadyAndEndsWithItsHandle) {
  shell::gtk::GlibEventLoop loop;
  Pipe pipe;
  int calls = 0;
  shell::Readiness seen;
  shell::LoopHandlePtr watch;
  watch = loop.watch(pipe.fds[0], shell::Interest::read, [&](shell::Readiness ready) {
    ++calls;
    seen = ready;
    // Dropping the watch from its own callback ends it there.
    watch.reset();
  });
  g_main_context_iteration(nullptr, FALSE);
  EXPECT_EQ(calls, 0) << "ready before anything was written";
  ASSERT_EQ(::write(pipe.fds[1], "x", 1), 1);
  ASSERT_TRUE(turn_until([&] { return calls > 0; }));
  EXPECT_TRUE(seen.readable);
  EXPECT_FALSE(seen.writable);
  // Still readable, but nobody watches any more.
  for (int i = 0; i < 10; ++i) g_main_context_iteration(nullptr, FALSE);
  EXPECT_EQ(calls, 1);

  int writable = 0;
  const auto write_watch = loop.watch(pipe.fds[1], shell::Interest::write,
                                      [&](shell::Readiness ready) { writable += ready.writable; });
  ASSERT_TRUE(turn_until([&] { return writable > 0; }));
}

TEST(GlibEventLoop, AHangUpIsReportedAsFailed) {
  shell::gtk::GlibEventLoop loop;
  Pipe pipe;
  ::close(pipe.fds[1]);
  pipe.fds[1] = -1;
  shell::Readiness seen;
  bool called = false;
  const auto watch = loop.watch(pipe.fds[0], shell::Interest::read, [&](shell::Readiness ready) {
    seen = ready;
    called = true;
  });
  ASSERT_TRUE(turn_until([&] { return called; }));
  EXPECT_TRUE(seen.failed);
}

// What a callback throws ends at the barrier, not the program: the watch
// keeps watching, a later timer fires, and both failures are reported.
TEST(GlibEventLoop, ACallbackThatThrowsEndsThereAndTheLoopRunsOn) {
  shell::gtk::GlibEventLoop loop;
  Pipe pipe;
  ASSERT_EQ(::write(pipe.fds[1], "x", 1), 1);
  int watched = 0;
  const auto watch = loop.watch(pipe.fds[0], shell::Interest::read, [&](shell::Readiness) {
    if (++watched == 1) throw std::runtime_error("a leitura falhou");
  });
  const auto failing = loop.after(0ms, [] { throw std::runtime_error("o prazo falhou"); });
  bool later = false;
  const auto next = loop.after(20ms, [&] { later = true; });

  testing::internal::CaptureStderr();
  const bool ran_on = turn_until([&] { return later && watched >= 2; });
  const std::string reported = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(ran_on);
  EXPECT_NE(reported.find("a leitura falhou"), std::string::npos) << reported;
  EXPECT_NE(reported.find("o prazo falhou"), std::string::npos) << reported;
}

}  // namespace
