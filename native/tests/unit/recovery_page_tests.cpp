/*
 * Renders the recovery page from a reason, an address, a detail text, a pause in seconds and an
 * optional colour, then searches the resulting HTML for exact pieces of it. The pieces show both
 * where a value lands and how it is escaped there. They are compared literally, so a change of
 * attribute order or spacing in the template fails these tests too.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell/recovery_page.hpp"

namespace {

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

}  // namespace

// An ampersand that begins an entity in the input is escaped like any other, while those the
// escaping itself writes are not. Running it twice over the same text would therefore change the
// text shown.
TEST(EscapeHtml, EscapesEveryMarkupCharacter) {
  EXPECT_EQ(shell::escape_html(R"(<a href="x" title='y'>&amp;</a>)"),
            "&lt;a href=&quot;x&quot; title=&#39;y&#39;&gt;&amp;amp;&lt;/a&gt;");
  EXPECT_EQ(shell::escape_html("http://192.168.1.140:8080/ São Paulo"),
            "http://192.168.1.140:8080/ São Paulo");
}

TEST(RecoveryPage, ShowsTheAddressTheReasonAndThePauseAsText) {
  const std::string page = shell::render_recovery_page(
      {shell::RecoveryReason::unreachable, "http://192.168.1.140:8080/", "Connection refused", 8});
  EXPECT_TRUE(contains(page, "<title>Servidor fora do ar</title>"));
  EXPECT_TRUE(
      contains(page, R"(<p id="endereco" class="endereco">http://192.168.1.140:8080/</p>)"));
  EXPECT_TRUE(contains(
      page, R"(<a id="agora" class="agora" href="http://192.168.1.140:8080/">TENTAR AGORA</a>)"));
  EXPECT_TRUE(contains(page, R"(data-segundos="8">Nova tentativa automática em 8 s.</p>)"));
  EXPECT_TRUE(contains(page, ">Connection refused</p>"));
  EXPECT_TRUE(contains(page, "<html lang=\"pt-BR\">"));
  // None of the values given here holds an at sign, so one found in the page can only come from
  // the template.
  EXPECT_FALSE(contains(page, "@")) << "a mark left unfilled";

  const std::string stopped =
      shell::render_recovery_page({shell::RecoveryReason::stopped, "http://s/", "", 2});
  EXPECT_TRUE(contains(stopped, "<title>A tela parou de funcionar</title>"));
  EXPECT_EQ(shell::recovery_title(shell::RecoveryReason::stopped), "A tela parou de funcionar");
  EXPECT_EQ(shell::recovery_title(shell::RecoveryReason::unreachable), "Servidor fora do ar");
}

// The address and the detail contain the names of marks, and both must come out as typed. Filling
// the marks one after another over the whole page would replace those too, so text already put in
// must not be searched again.
TEST(RecoveryPage, OutsideTextNeverBecomesMarkupNorFillsAMark) {
  const std::string address = R"(http://s/"><script>alert(1)</script>@DETALHE@)";
  const std::string page = shell::render_recovery_page(
      {shell::RecoveryReason::unreachable, address, "<b>@ENDERECO@</b> @SEGUNDOS@", -5});
  EXPECT_FALSE(contains(page, "<script>alert"));
  EXPECT_FALSE(contains(page, "<b>"));
  EXPECT_TRUE(contains(
      page, R"(href="http://s/&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;@DETALHE@")"));
  EXPECT_TRUE(contains(page, ">&lt;b&gt;@ENDERECO@&lt;/b&gt; @SEGUNDOS@</p>"));
  // A pause below zero reads as a try now.
  EXPECT_TRUE(contains(page, R"(data-segundos="0")"));
}

// A colour is taken only as a hash and six hexadecimal digits, in either case. Five digits, seven,
// a letter outside the range or an empty string give the shell's own. The value goes into a style
// rule, where a brace would close the rule, so its form is checked as a whole.
TEST(RecoveryPage, TheButtonTakesTheProductsColourOrTheShellsOwn) {
  const shell::RecoveryPage page{shell::RecoveryReason::unreachable, "http://s/", "", 2};
  struct Case {
    const char* colour;
    const char* shown;
  };
  const Case cases[] = {
      {"#22a64d", "#22a64d"},
      {"#D83C41", "#D83C41"},
      {"", "#2f6fd0"},
      {"#22a64", "#2f6fd0"},
      {"#22a64dd", "#2f6fd0"},
      {"#22g64d", "#2f6fd0"},
      {"red; } body { visibility: hidden", "#2f6fd0"},
  };
  for (const auto& c : cases) {
    const std::string html = shell::render_recovery_page(page, c.colour);
    EXPECT_TRUE(contains(html, std::string("background: ") + c.shown + ";\n  border-radius: 10px"))
        << c.colour;
    EXPECT_FALSE(contains(html, "visibility: hidden")) << c.colour;
  }
}
