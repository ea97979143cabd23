/*
 * Compares orvane::page_script with a literal copy, line by line, then checks its size and bytes.
 * A change to the script needs the same change to the expected lines and to the size.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "page_script.hpp"

namespace {

constexpr std::array<std::string_view, 11> expected_lines{
    "(() => {",
    "  const abrir = window.open.bind(window)",
    "  window.open = (url, _nome, recursos) => abrir(url, '_blank', recursos)",
    "  document.addEventListener('click', (e) => {",
    "    const a = e.target instanceof Element ? e.target.closest('a[target]') : null",
    "    if (!a || !a.href || ['_self', '_top', '_parent', '_blank'].includes(a.target)) return",
    "    if (e.defaultPrevented || e.button !== 0 || e.metaKey || e.ctrlKey || e.shiftKey || "
    "e.altKey) return",
    "    e.preventDefault()",
    "    abrir(a.href, '_blank')",
    "  }, true)",
    "})()",
};

}  // namespace

TEST(PageScript, IsTheElevenLinesJoinedByLineFeeds) {
  std::vector<std::string_view> lines;
  std::string_view rest = orvane::page_script;
  // The last piece is pushed after the loop, so a script ending in a line feed would give an empty
  // twelfth line and fail the count.
  for (auto end = rest.find('\n'); end != rest.npos; end = rest.find('\n')) {
    lines.push_back(rest.substr(0, end));
    rest.remove_prefix(end + 1);
  }
  lines.push_back(rest);

  ASSERT_EQ(lines.size(), expected_lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i)
    EXPECT_EQ(lines[i], expected_lines[i]) << "line " << i + 1;
}

TEST(PageScript, IsFiveHundredTwelveAsciiBytesWithNoFinalLineFeed) {
  const std::string_view script = orvane::page_script;
  // The eleven lines hold 502 characters and ten line feeds join them: 512.
  EXPECT_EQ(script.size(), 512u);
  EXPECT_NE(script.back(), '\n');
  EXPECT_TRUE(std::all_of(script.begin(), script.end(),
                          [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
  EXPECT_EQ(script.find('\r'), script.npos);
}
