/*
 * Works out from a disk's size how much space stays free, whether more bytes fit, and how much
 * page storage may take.
 */
#include "shell/disk_room.hpp"

#include <algorithm>

namespace shell {

namespace {

constexpr std::uint64_t mib = 1024 * 1024;

}  // namespace

std::uint64_t space_kept_free(std::uint64_t disk_size) {
  // A tenth of the disk, but at least 64 MiB and at most 1 GiB.
  return std::clamp<std::uint64_t>(disk_size / 10, 64 * mib, 1024 * mib);
}

bool room_for(std::uint64_t more, std::uint64_t free, std::uint64_t disk_size) {
  const std::uint64_t kept = space_kept_free(disk_size);
  // The first test keeps the unsigned subtraction from wrapping round.
  return free >= kept && free - kept >= more;
}

std::uint64_t page_storage_limit(std::uint64_t disk_size) {
  return std::min<std::uint64_t>(disk_size / 10, 512 * mib);
}

}  // namespace shell
