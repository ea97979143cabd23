/*
 * Checks how a download gets its folder and its file name. The folder comes from a configured path
 * with a fallback under the home folder, the name is reduced to one plain component of at most 200
 * bytes, and a number can be put into it to tell it from others. The functions are tested apart
 * from each other, through tables of inputs and expected results.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "shell/downloads.hpp"

// An empty, relative or root path falls back just as a missing one does. Trailing slashes count
// neither in the comparison with the home folder nor in the result, and a home of "/" gives
// "/Downloads" with one slash.
TEST(DownloadFolder, IsTheConfiguredOneUnlessItIsMissingOrTheHomeFolder) {
  struct Case {
    std::optional<std::string> configured;
    const char* home;
    const char* folder;
  };
  const Case cases[] = {
      {"/home/op/Downloads", "/home/op", "/home/op/Downloads"},
      {"/home/op/Baixados/", "/home/op", "/home/op/Baixados"},
      {"/mnt/exportacoes", "/home/op", "/mnt/exportacoes"},
      {std::nullopt, "/home/op", "/home/op/Downloads"},
      {"/home/op", "/home/op", "/home/op/Downloads"},
      {"/home/op/", "/home/op", "/home/op/Downloads"},
      {"/home/op", "/home/op/", "/home/op/Downloads"},
      {"relativo", "/home/op", "/home/op/Downloads"},
      {"", "/home/op", "/home/op/Downloads"},
      {"/", "/home/op", "/home/op/Downloads"},
      {std::nullopt, "/", "/Downloads"},
  };
  for (const auto& c : cases) {
    // The view borrows the string in the table row, which outlives the call.
    const auto configured =
        c.configured ? std::optional<std::string_view>(*c.configured) : std::nullopt;
    EXPECT_EQ(shell::download_folder(configured, c.home), c.folder)
        << (c.configured ? *c.configured : "(none)") << " in " << c.home;
  }
}

TEST(SafeFileName, KeepsOnePlainVisibleName) {
  struct Case {
    std::string suggested;
    const char* name;
  };
  // The explicit length of 7 keeps the zero byte inside the string, which would otherwise end
  // after "a".
  const Case cases[] = {
      {"relatorio.csv", "relatorio.csv"},
      {"Grade de programação.xlsx", "Grade de programação.xlsx"},
      {"../../.bashrc", "bashrc"},
      {"/etc/passwd", "passwd"},
      {"C:\\temp\\log.txt", "log.txt"},
      {"..", "download"},
      {"", "download"},
      {" . ", "download"},
      {"log\n\x01\x7f.txt", "log.txt"},
      {std::string("a\0b.txt", 7), "ab.txt"},
      {"  espaço nas pontas.txt  ", "espaço nas pontas.txt"},
  };
  for (const auto& c : cases) EXPECT_EQ(shell::safe_file_name(c.suggested), c.name) << c.suggested;
}

TEST(SafeFileName, CutsLongNamesKeepingTheExtensionAndWholeCharacters) {
  std::string stem;
  // The name comes to 300 + 7 = 307 bytes, over the limit of 200.
  for (int i = 0; i < 150; ++i) stem += "ç";  // two bytes each
  const std::string name = shell::safe_file_name(stem + ".tar.gz");
  EXPECT_LE(name.size(), 200u);
  EXPECT_TRUE(name.ends_with("ç.tar.gz")) << name;
  // The extension has 7 bytes and the stem two per character, so an even total would mean half a
  // character was left.
  EXPECT_EQ(name.size() % 2, (std::string(".tar.gz").size()) % 2) << "a character split in two";

  // An extension that cannot fit is cut as well: 302 bytes become exactly 200.
  const std::string long_extension = "a." + std::string(300, 'x');
  EXPECT_EQ(shell::safe_file_name(long_extension).size(), 200u);
}

// Zero leaves the name alone. A ".tar" before the last extension moves with it in either case of
// letters, but not when nothing stands before it, so ".tar.gz" becomes ".tar (1).gz".
TEST(NumberedName, PutsTheNumberBeforeTheExtension) {
  struct Case {
    const char* name;
    int n;
    const char* numbered;
  };
  const Case cases[] = {
      {"relatorio.csv", 0, "relatorio.csv"},
      {"relatorio.csv", 1, "relatorio (1).csv"},
      {"relatorio.csv", 12, "relatorio (12).csv"},
      {"arquivo.tar.gz", 2, "arquivo (2).tar.gz"},
      {"ARQUIVO.TAR.XZ", 1, "ARQUIVO (1).TAR.XZ"},
      {"log.2024.txt", 1, "log.2024 (1).txt"},
      {"LEIAME", 3, "LEIAME (3)"},
      {".tar.gz", 1, ".tar (1).gz"},
      {"bashrc", 1, "bashrc (1)"},
  };
  for (const auto& c : cases) EXPECT_EQ(shell::numbered_name(c.name, c.n), c.numbered) << c.name;
}
