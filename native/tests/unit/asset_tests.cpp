/*
 * Tests how stored Brotli files become answers, first on a small table built here and then on the
 * one the program embeds. The tests compress known contents, put them in a table and ask for
 * paths, or hand entries straight to the decompressor. An unknown path yields the start page with
 * status 200, while a known path whose bytes do not decompress yields 500. The embedded table is
 * checked for key order, content types and entries that decompress.
 */
#include <brotli/encode.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "assets.hpp"
#include "shell/assets.hpp"
#include "shell/local_origin.hpp"

namespace {

using Bytes = std::vector<std::uint8_t>;

// size goes in as the capacity of out and comes back as the length written, so out is cut to it
// afterwards. EXPECT is used because ASSERT returns without a value, which a function returning
// Bytes cannot do.
Bytes brotli(const std::string& data) {
  std::size_t size = BrotliEncoderMaxCompressedSize(data.size()) + 16;
  Bytes out(size);
  const bool done =
      BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, data.size(),
                            reinterpret_cast<const std::uint8_t*>(data.data()), &size, out.data());
  EXPECT_TRUE(done);
  out.resize(size);
  return out;
}

// Not text: NUL bytes, high bytes and line ends must all come through.
const std::string png_file = std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) +
                             std::string("\x00\x00\x02\x6c\x00\xff\xfe\n\r", 9);
// The literal is split after \xAD because the c that follows is a hex digit and would be read as
// part of the escape.
const std::string start_page =
    "<!doctype html>\n<title>In\xC3\xAD"
    "cio</title>\n";

// A table of the same shape as the program's, on files of the test's own.
struct Fixture {
  // Members initialise in declaration order, so the byte vectors must stay above entries, and
  // entries above table.
  Bytes index = brotli(start_page);
  Bytes logo = brotli(png_file);
  Bytes corrupt = {0x1b, 0x03, 0x00, 0xf8, 0xff, 0xff, 0xff, 0xff};
  std::vector<shell::Asset> entries{
      {"/index.html", "text/html", index},
      {"/marcas/logo-playout.png", "image/png", logo},
      {"/quebrado.txt", "text/plain", corrupt},
  };
  shell::AssetTable table{entries, "/index.html"};
};

using Headers = std::vector<std::pair<std::string, std::string>>;

Headers headers_for(const std::string& type) {
  return {{"Content-Type", type},
          {"Access-Control-Allow-Origin", std::string(shell::local_origin)}};
}

}  // namespace

// The logo with a trailing slash is the telling case: if the slash counted, the answer would be
// the start page, not the PNG.
TEST(Assets, AnswersEachPathWithItsEntryOrTheStartPage) {
  const Fixture fixture;
  struct Case {
    const char* path;
    const std::string& body;
    const char* type;
  };
  const Case cases[] = {
      {"/", start_page, "text/html"},
      {"/index.html", start_page, "text/html"},
      {"/index.html/", start_page, "text/html"},
      {"/marcas/logo-playout.png", png_file, "image/png"},
      {"/marcas/logo-playout.png/", png_file, "image/png"},
      // Whatever names no entry gets the start page, as HTML.
      {"/marcas/logo-mam.png", start_page, "text/html"},
      {"/nada/x.css", start_page, "text/html"},
      {"/marcas", start_page, "text/html"},
      {"/marcas/", start_page, "text/html"},
      {"/INDEX.HTML", start_page, "text/html"},
      {"//", start_page, "text/html"},
      {"", start_page, "text/html"},
      {"/index.html%3Fescolher=1", start_page, "text/html"},
  };
  for (const auto& c : cases) {
    const auto answer = shell::answer_asset(fixture.table, c.path, shell::local_origin);
    EXPECT_EQ(answer.status, 200) << c.path;
    EXPECT_EQ(answer.content_type, c.type) << c.path;
    EXPECT_EQ(answer.body, c.body) << c.path;
    // No Content-Security-Policy nor any other header is added.
    EXPECT_EQ(answer.headers, headers_for(c.type)) << c.path;
  }
}

TEST(Assets, DecompressesWholeEntriesAndRefusesBrokenOnes) {
  std::string large;
  // Unsigned arithmetic wraps at 32 bits and the top byte of x is kept: x = 1 gives 0x00, then
  // 0x41C67EA6 gives 0x41. Such bytes compress poorly, so the stored entry is large as well.
  for (std::uint32_t i = 0, x = 1; i < (1u << 20); ++i, x = x * 1103515245u + 12345u)
    large += static_cast<char>(x >> 24);
  const Bytes large_entry = brotli(large);
  // Compressing nothing still yields a valid stream of at least one byte, unlike the case with no
  // bytes, which must fail.
  const Bytes empty_entry = brotli("");
  Bytes truncated = brotli(start_page);
  truncated.resize(truncated.size() / 2);
  Bytes trailing = brotli(start_page);
  trailing.push_back(0x00);

  struct Case {
    const char* name;
    const Bytes& stored;
    bool valid;
    std::string content;
  };
  const Fixture fixture;
  const Case cases[] = {
      {"a megabyte", large_entry, true, large},           {"an empty file", empty_entry, true, ""},
      {"not Brotli at all", fixture.corrupt, false, ""},  {"cut in half", truncated, false, ""},
      {"with a byte after the end", trailing, false, ""}, {"no bytes", {}, false, ""},
  };
  for (const auto& c : cases) {
    // Starts non-empty to show that out is replaced on success and emptied on failure.
    std::string out = "left over";
    EXPECT_EQ(shell::decompress_asset({"/x", "text/plain", c.stored}, out), c.valid) << c.name;
    // Comparing inside EXPECT_TRUE keeps a failure from printing a megabyte; only the length is
    // reported.
    EXPECT_TRUE(out == c.content) << c.name << ": " << out.size() << " bytes";
  }
}

// The path names an entry, so broken bytes do not fall back to the start page; the answer keeps
// the entry's own type.
TEST(Assets, ABrokenEntryIsAnsweredAsAServerError) {
  const Fixture fixture;
  const auto answer = shell::answer_asset(fixture.table, "/quebrado.txt", shell::local_origin);
  EXPECT_EQ(answer.status, 500);
  EXPECT_EQ(answer.body, "");
  EXPECT_EQ(answer.headers, headers_for("text/plain"));
}

TEST(Assets, TheProgramsTableIsSortedAndEveryEntryDecompresses) {
  const auto& table = orvane::embedded_assets;
  ASSERT_FALSE(table.entries.empty());
  // Strictly less, so a key that occurs twice fails too.
  for (std::size_t i = 1; i < table.entries.size(); ++i)
    EXPECT_LT(table.entries[i - 1].key, table.entries[i].key);

  for (const auto& entry : table.entries) {
    std::string content;
    ASSERT_TRUE(shell::decompress_asset(entry, content)) << entry.key;
    if (entry.key.ends_with(".png")) {
      EXPECT_EQ(entry.content_type, "image/png") << entry.key;
      // rfind from position 0 can match only at the start, so this tests a prefix.
      EXPECT_EQ(content.rfind("\x89PNG\r\n\x1a\n", 0), 0u) << entry.key;
    } else if (entry.key.ends_with(".mjs")) {
      EXPECT_EQ(entry.content_type, "text/javascript") << entry.key;
    } else {
      EXPECT_EQ(entry.content_type, "text/html") << entry.key;
    }
  }

  EXPECT_EQ(shell::find_asset(table, "/").key, "/index.html");
  const auto start = shell::answer_asset(table, "/index.html", shell::local_origin);
  EXPECT_EQ(start.status, 200);
  EXPECT_EQ(start.content_type, "text/html");
  EXPECT_EQ(start.body.rfind("<!doctype html", 0), 0u) << start.body.substr(0, 40);
}
