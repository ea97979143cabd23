#pragma once
// Which downloads a page gets, and when the operator is asked. Fed the
// operator's last input, the disk's figures and the time as values, so a
// table walks it without a clock or a disk.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

namespace shell {

// A click or key this recent in a window of the application lets its page
// start a download; without one the operator is asked.
inline constexpr auto download_gesture_span = std::chrono::seconds(10);
inline constexpr int max_running_downloads = 4;
// Free space is looked at again after each this much received.
inline constexpr std::uint64_t free_space_check_step = 1024 * 1024;

// Whether an answer of `status` whose type the engine cannot show is saved
// as a file. "No content" answers a click with nothing to save, and an
// error has no file to offer: the engine drops both.
bool answer_is_download(int status);

// Whether a download from `address` may be saved: only what a server sent
// (http, https, or a blob a page of theirs made). A local file or an
// engine's own page never leaves through a page.
bool may_download_from(std::string_view address);

struct DiskFigures {
  std::uint64_t free = 0;
  std::uint64_t size = 0;
};

enum class DownloadStart {
  save,              // straight into the download folder
  ask,               // the operator decides
  drop,              // unasked: a question already waits, or none can be shown
  refuse_address,    // told: not an address downloads come from
  refuse_too_many,   // told: `max_running_downloads` are running
  refuse_disk_full,  // told: the announced size leaves no kept space
};

struct DownloadRequest {
  std::string_view source;
  std::uint64_t announced = 0;      // bytes; 0 when the server does not say
  std::optional<DiskFigures> disk;  // none when the disk cannot be asked
  bool window_to_ask_in = false;
  // A question waits in that window already: it is not replaced, so a page
  // sending one download after another cannot take the keyboard.
  bool question_up = false;
  // The operator's last click or key in any window of the application.
  std::optional<std::chrono::steady_clock::time_point> last_input;
  std::chrono::steady_clock::time_point now{};
};

class DownloadPolicy {
 public:
  // In the order of the refusals: the address, the count, the disk, then
  // whether the operator just acted.
  DownloadStart decide(const DownloadRequest& request) const;
  // A download given a destination, and its end, however it ended.
  void started() { ++running_; }
  void ended() {
    if (running_ > 0) --running_;
  }
  int running() const { return running_; }

 private:
  int running_ = 0;
};

// When a running download looks at free space again: once per
// `free_space_check_step` received; and whether it may go on.
class FreeSpaceChecks {
 public:
  bool due(std::uint64_t received);
  // At a look that was due: whether another step as large as the one since
  // the look before still leaves the disk its kept free space. The engine
  // writes on while this process is busy, and a look that comes late finds
  // a large step: the busier the machine, the earlier the download stops.
  bool room(const DiskFigures& disk) const;

 private:
  std::uint64_t checked_at_ = 0;
  std::uint64_t step_ = 0;
};

}  // namespace shell
