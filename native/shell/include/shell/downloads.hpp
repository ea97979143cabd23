#pragma once
// Where a download that a page starts is saved, and under which name.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace shell {

// The user's download folder; "Downloads" in the home folder when none is
// configured, or when the configured one is the home folder itself.
std::string download_folder(std::optional<std::string_view> configured, std::string_view home);

// The server's suggestion reduced to one plain, visible file name: no folder
// part, no control character, no leading dot, at most 200 bytes.
std::string safe_file_name(std::string_view suggested);

// The name to try after `n` taken ones: "relatorio.csv", "relatorio (1).csv",
// "arquivo (2).tar.gz".
std::string numbered_name(std::string_view name, int n);

// The free space that downloads leave on a disk of `disk_size` bytes: a
// tenth of it, at least 64 MiB and at most 1 GiB, so that the program's own
// saves and the system still have room when a page sends without end.
std::uint64_t space_kept_free(std::uint64_t disk_size);

// Whether `more` bytes may still be written where `free` of `disk_size`
// bytes are free.
bool room_for(std::uint64_t more, std::uint64_t free, std::uint64_t disk_size);

}  // namespace shell
