#pragma once
// Keeps what pages leave on disk within page_storage_limit of it: the
// engine's quota settings cannot be given to its network session, and it
// enforced none on a page's blobs or the Cache API. A disk with less than
// space_kept_free left, whatever filled it, is told about now and then.
#include <chrono>
#include <cstdint>
#include <optional>

namespace shell {

// One look at the disk: what the program's directories hold, and the disk
// they are on.
struct StorageMeasure {
  std::uint64_t stored = 0;
  std::uint64_t free = 0;
  std::uint64_t disk = 0;  // 0 when the disk could not be read
};

class StorageGuard {
 public:
  using Clock = std::chrono::steady_clock;
  // How often the adapter measures: a page writes a few MiB a second.
  static constexpr Clock::duration period = std::chrono::seconds(2);
  // A full disk is told about again after this, while it stays full.
  static constexpr Clock::duration full_disk_reminder = std::chrono::seconds(30);

  struct Decision {
    bool clear = false;      // remove what the servers' pages stored
    bool tell_full = false;  // tell the windows the disk is full
  };

  Decision judge(const StorageMeasure& measure, Clock::time_point now);
  // The removal that `judge` asked for has ended, however it went.
  void cleared() { clearing_ = false; }

 private:
  bool clearing_ = false;
  std::optional<Clock::time_point> told_full_;
};

}  // namespace shell
