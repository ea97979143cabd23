#pragma once
// Where a download that a page starts is saved, and under which name.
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

}  // namespace shell
