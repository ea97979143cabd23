// Which downloads a page gets, and when the operator is asked.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "local_address.hpp"
#include "shell/download_policy.hpp"

namespace {

using namespace std::chrono_literals;
using shell::DiskFigures;
using shell::DownloadPolicy;
using shell::DownloadStart;
using Clock = std::chrono::steady_clock;

constexpr std::uint64_t mib = 1024 * 1024;
// Keeps 100 MiB free: 1 MiB may still be written.
constexpr DiskFigures roomy_enough{101 * mib, 1000 * mib};
// An hour past the clock's epoch, so that t0 minus the age of an input is still a time after the
// epoch.
const Clock::time_point t0 = Clock::time_point{} + 1h;

// The defaults describe a download with nothing against it: an http source, none running, no
// announced size and room on the disk. A row therefore names only what it changes, plus its input
// age and the expected answer. Designated initializers must follow the order of the fields here.
struct Case {
  const char* what;
  std::string source = "http://127.0.0.1:8081/relatorio.csv";
  int running = 0;
  std::uint64_t announced = 0;
  std::optional<DiskFigures> disk = roomy_enough;
  bool window = true;
  bool question_up = false;
  std::optional<std::chrono::milliseconds> input_ago;  // none: no input yet
  DownloadStart expected;
};

// Asks a fresh policy about one row, so no count carries over from the row before. The running
// downloads are built up through started(), the way real ones are counted.
DownloadStart decide(const Case& c) {
  DownloadPolicy policy;
  for (int i = 0; i < c.running; ++i) policy.started();
  std::optional<Clock::time_point> input;
  // Turns an age into a point in time: 9999ms becomes t0 minus 9.999 s, while a row without input
  // passes none.
  if (c.input_ago) input = t0 - *c.input_ago;
  return policy.decide({.source = c.source,
                        .announced = c.announced,
                        .disk = c.disk,
                        .window_to_ask_in = c.window,
                        .question_up = c.question_up,
                        .last_input = input,
                        .now = t0});
}

// The rows fix the order of the checks: address first, then the number running, then the disk, and
// only then input. Four running with an unknown disk is refused as too many, and a file: address
// wins over both. Fresh input saves even while a question is up; without it the policy asks, or
// drops the download if a question is already up or there is no window. The age limit is
// exclusive: 9.999 s saves, 10 s asks. With 101 MiB free and 100 kept, an announced 1 MiB just
// fits and one byte more does not.
TEST(DownloadPolicy, RefusesInItsOrderThenSavesAfterTheOperatorsInputOrAsks) {
  const Case cases[] = {
      {.what = "just clicked", .input_ago = 0ms, .expected = DownloadStart::save},
      {.what = "clicked 9.999 s ago", .input_ago = 9999ms, .expected = DownloadStart::save},
      {.what = "clicked 10 s ago", .input_ago = 10000ms, .expected = DownloadStart::ask},
      {.what = "never clicked", .input_ago = std::nullopt, .expected = DownloadStart::ask},
      {.what = "a question is up",
       .question_up = true,
       .input_ago = std::nullopt,
       .expected = DownloadStart::drop},
      {.what = "no window to ask in",
       .window = false,
       .input_ago = std::nullopt,
       .expected = DownloadStart::drop},
      {.what = "a question is up, but clicked",
       .question_up = true,
       .input_ago = 1ms,
       .expected = DownloadStart::save},
      {.what = "three running", .running = 3, .input_ago = 0ms, .expected = DownloadStart::save},
      {.what = "four running",
       .running = 4,
       .input_ago = 0ms,
       .expected = DownloadStart::refuse_too_many},
      {.what = "announced size fits",
       .announced = mib,
       .input_ago = 0ms,
       .expected = DownloadStart::save},
      {.what = "announced size one byte too many",
       .announced = mib + 1,
       .input_ago = 0ms,
       .expected = DownloadStart::refuse_disk_full},
      {.what = "announced size too big, unasked",
       .announced = 50 * mib,
       .input_ago = std::nullopt,
       .expected = DownloadStart::refuse_disk_full},
      {.what = "disk already in its kept space",
       .disk = DiskFigures{99 * mib, 1000 * mib},
       .input_ago = 0ms,
       .expected = DownloadStart::refuse_disk_full},
      {.what = "disk that cannot be asked",
       .disk = std::nullopt,
       .input_ago = 0ms,
       .expected = DownloadStart::refuse_disk_full},
      {.what = "too many comes before a full disk",
       .running = 4,
       .disk = std::nullopt,
       .input_ago = std::nullopt,
       .expected = DownloadStart::refuse_too_many},
      {.what = "a local file, clicked",
       .source = "file:///etc/passwd",
       .input_ago = 0ms,
       .expected = DownloadStart::refuse_address},
      {.what = "a local file comes before every other refusal",
       .source = "file:///etc/passwd",
       .running = 4,
       .disk = std::nullopt,
       .input_ago = std::nullopt,
       .expected = DownloadStart::refuse_address},
  };
  // The row's text is printed on failure, since the enum value alone would not tell which row
  // broke.
  for (const auto& c : cases) EXPECT_EQ(decide(c), c.expected) << c.what;
}

TEST(DownloadPolicy, CountsRunningDownloadsUntilTheyEnd) {
  DownloadPolicy policy;
  // The input is as old as now, zero, so the operator's click is fresh and only the count of
  // running downloads can change the answer.
  const auto decide = [&] {
    return policy.decide({.source = "https://servidor/a.bin",
                          .disk = roomy_enough,
                          .window_to_ask_in = true,
                          .last_input = t0,
                          .now = t0});
  };
  // Deciding does not count a download; started() does. If decide() counted as well, the limit
  // would be reached early and the assertion would stop the loop.
  for (int i = 0; i < shell::max_running_downloads; ++i) {
    ASSERT_EQ(decide(), DownloadStart::save) << i;
    policy.started();
  }
  EXPECT_EQ(decide(), DownloadStart::refuse_too_many);
  // One end frees exactly one place, which the next decision may use.
  policy.ended();
  EXPECT_EQ(decide(), DownloadStart::save);
  // More ends than starts never make room for more than the limit.
  for (int i = 0; i < 10; ++i) policy.ended();
  // A count that went below zero would let that many extra downloads through later, so it has to
  // stop at 0.
  EXPECT_EQ(policy.running(), 0);
}

// The scheme is compared without regard to case, and a blob: address is judged by the address
// inside it. So blob:http: passes, while blob:file:, blob:null and a blob of the shell's own local
// address do not. An address without a scheme, or an empty one, is refused too.
TEST(DownloadPolicy, TakesOnlyWhatAServerSent) {
  struct Row {
    // Owns its text because one row joins two strings; a view of that temporary could dangle by
    // the time the loop body runs.
    std::string address;
    bool allowed;
  };
  for (const auto& [address, allowed] : {
           Row{"http://127.0.0.1:8081/a.csv", true},
           Row{"HTTPS://servidor.exemplo/a.csv", true},
           Row{"blob:http://127.0.0.1:8081/6f1c-44", true},
           Row{"blob:https://servidor.exemplo/6f1c-44", true},
           Row{"file:///etc/passwd", false},
           Row{"FILE:///etc/passwd", false},
           Row{"blob:file:///etc/passwd", false},
           Row{"blob:null/6f1c-44", false},
           Row{"blob:" + local_address::local("/6f1c-44"), false},
           Row{local_address::local("/index.html"), false},
           Row{"webkit://gpu", false},
           Row{"data:text/plain,segredo", false},
           Row{"about:blank", false},
           Row{"ftp://servidor.exemplo/a.csv", false},
           Row{"relatorio.csv", false},
           Row{"", false},
       })
    EXPECT_EQ(shell::may_download_from(address), allowed) << address;
}

// Accepts 200 to 299 except 204 and 205, which by the HTTP standard carry no content. The rows sit
// on both edges of the range: 199 and 300 are out, 299 is in.
TEST(DownloadPolicy, SavesOnlySuccessfulAnswersWithContent) {
  struct Row {
    int status;
    bool saved;
  };
  for (const auto& [status, saved] :
       {Row{199, false}, Row{200, true}, Row{203, true}, Row{204, false}, Row{205, false},
        Row{206, true}, Row{299, true}, Row{300, false}, Row{404, false}, Row{503, false}})
    EXPECT_EQ(shell::answer_is_download(status), saved) << status;
}

TEST(FreeSpaceChecks, LooksAgainAfterEachMebibyteReceived) {
  // One object serves all rows, which must stay in rising order, because each answer depends on
  // the last look.
  shell::FreeSpaceChecks checks;
  struct Row {
    std::uint64_t received;
    bool due;
  };
  // After the look at 1 MiB, 2 MiB less one byte is still too soon and 2 MiB is due. The jump to
  // 20 MiB brings a single look, not one for each mebibyte skipped, so one byte later nothing is
  // due.
  for (const auto& [received, due] :
       {Row{0, false}, Row{mib - 1, false}, Row{mib, true}, Row{mib + 10, false},
        Row{2 * mib - 1, false}, Row{2 * mib, true}, Row{20 * mib, true}, Row{20 * mib + 1, false}})
    EXPECT_EQ(checks.due(received), due) << received;
}

// A disk of 1000 MiB keeps 100 MiB free.
TEST(FreeSpaceChecks, StopWhereAnotherStepLikeTheLastWouldTakeWhatIsKeptFree) {
  struct Row {
    const char* what;
    std::uint64_t received_before;
    std::uint64_t received;
    std::uint64_t free;
    bool room;
  };
  // The step is what arrived between the two looks, and there is room if the free space less one
  // more such step still leaves 100 MiB. With a step of 1 MiB, 101 MiB free is just enough and one
  // byte less is not. With a step of 40 MiB, 150 free leaves 110 and passes, while 130 leaves 90
  // and fails.
  for (const auto& row : {
           Row{"steps of a mebibyte, two of them left", 4 * mib, 5 * mib, 102 * mib, true},
           Row{"steps of a mebibyte, exactly one left", 4 * mib, 5 * mib, 101 * mib, true},
           Row{"steps of a mebibyte, less than one left", 4 * mib, 5 * mib, 101 * mib - 1, false},
           Row{"below what is kept free", 4 * mib, 5 * mib, 99 * mib, false},
           Row{"a late look, 40 MiB since the last, 50 left", mib, 41 * mib, 150 * mib, true},
           Row{"a late look, 40 MiB since the last, 30 left", mib, 41 * mib, 130 * mib, false},
       }) {
    shell::FreeSpaceChecks checks;
    // Two looks are needed before room() is asked: the first sets the starting point, the second
    // the size of the step. Both must be due, or the row would test a different step from the one
    // it names.
    ASSERT_TRUE(checks.due(row.received_before)) << row.what;
    ASSERT_TRUE(checks.due(row.received)) << row.what;
    // Only the disk's figures are passed in; the step comes from what due() remembered.
    EXPECT_EQ(checks.room({row.free, 1000 * mib}), row.room) << row.what;
  }
}

}  // namespace
