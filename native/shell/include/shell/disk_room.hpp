#pragma once
// How much of a disk pages may take: what downloads leave free, and how much
// the pages of servers may keep in the engine's storage.
#include <cstdint>

namespace shell {

// The free space that pages leave on a disk of `disk_size` bytes: a tenth of
// it, at least 64 MiB and at most 1 GiB, so that the program's own saves and
// the system still have room when a page sends or stores without end.
std::uint64_t space_kept_free(std::uint64_t disk_size);

// Whether `more` bytes may still be written where `free` of `disk_size`
// bytes are free.
bool room_for(std::uint64_t more, std::uint64_t free, std::uint64_t disk_size);

// What the engine's storage of all pages together may take on a disk of
// `disk_size` bytes: a tenth of it, at most 512 MiB.
std::uint64_t page_storage_limit(std::uint64_t disk_size);

}  // namespace shell
