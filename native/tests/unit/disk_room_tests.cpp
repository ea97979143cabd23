// How much of a disk pages may take.
#include <gtest/gtest.h>

#include <cstdint>

#include "shell/disk_room.hpp"

// A tenth of the disk, clamped at both ends: 120 MiB would give 12 and is raised to 64, 640 MiB
// gives exactly 64, and 10240 MiB gives the cap of 1024.
TEST(SpaceKeptFree, IsATenthOfTheDiskBetween64MiBAnd1GiB) {
  constexpr std::uint64_t mib = 1024 * 1024;
  struct Row {
    std::uint64_t disk, kept;
  };
  for (const auto& [disk, kept] :
       {Row{120 * mib, 64 * mib}, Row{640 * mib, 64 * mib}, Row{4096 * mib, 4096 * mib / 10},
        Row{10240 * mib, 1024 * mib}, Row{1024 * 1024 * mib, 1024 * mib}})
    EXPECT_EQ(shell::space_kept_free(disk), kept) << disk;
}

// The boundary is inclusive: writing 1 MiB with 101 MiB free leaves exactly the 100 MiB kept, and
// one byte more is refused. Even a write of zero bytes is refused once less than that is free.
TEST(RoomFor, WritesOnlyWhatLeavesTheKeptSpaceFree) {
  constexpr std::uint64_t mib = 1024 * 1024;
  constexpr std::uint64_t disk = 1000 * mib;  // keeps 100 MiB
  struct Row {
    std::uint64_t more, free;
    bool room;
  };
  for (const auto& [more, free, room] :
       {Row{0, 100 * mib, true}, Row{1, 100 * mib, false}, Row{mib, 101 * mib, true},
        Row{mib + 1, 101 * mib, false}, Row{0, 99 * mib, false}, Row{0, 0, false}})
    EXPECT_EQ(shell::room_for(more, free, disk), room) << more << " " << free;
}

// Here there is no lower bound, so a disk of size 0 gives 0.
TEST(PageStorageLimit, IsATenthOfTheDiskAtMost512MiB) {
  constexpr std::uint64_t mib = 1024 * 1024;
  struct Row {
    std::uint64_t disk, limit;
  };
  for (const auto& [disk, limit] :
       {Row{128 * mib, 128 * mib / 10}, Row{4096 * mib, 4096 * mib / 10},
        Row{5120 * mib, 512 * mib}, Row{1024 * 1024 * mib, 512 * mib}, Row{0, 0}})
    EXPECT_EQ(shell::page_storage_limit(disk), limit) << disk;
}
