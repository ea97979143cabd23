#include "shell/storage_guard.hpp"

#include "shell/disk_room.hpp"

namespace shell {

StorageGuard::Decision StorageGuard::judge(const StorageMeasure& measure, Clock::time_point now) {
  Decision decision;
  if (measure.disk == 0) return decision;
  if (measure.stored > page_storage_limit(measure.disk) && !clearing_) {
    clearing_ = true;
    decision.clear = true;
  }
  // Filled by something else than pages: whatever is saved now may be lost,
  // and the operator should know.
  if (!room_for(0, measure.free, measure.disk) &&
      (!told_full_ || now - *told_full_ > full_disk_reminder)) {
    told_full_ = now;
    decision.tell_full = true;
  }
  return decision;
}

}  // namespace shell
