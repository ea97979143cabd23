/*
 * Checks the HTML shown in place of a page that failed. escape_html is tried alone first, then
 * render_recovery_page is given a reason, an address, a detail text and a pause in seconds, and
 * its output is searched for exact fragments. Changing an attribute or the order of attributes in
 * those fragments therefore breaks a test.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell/recovery_page.hpp"

namespace {

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

}  // namespace

TEST(EscapeHtml, EscapesEveryMarkupCharacter) {
  // The ampersand must be handled first or in the same pass: replaced last, it would escape the
  // entities just written for the other characters.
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
  // None of the inputs above holds an @, so one found here was not brought in by them.
  EXPECT_FALSE(contains(page, "@")) << "a mark left unfilled";

  const std::string stopped =
      shell::render_recovery_page({shell::RecoveryReason::stopped, "http://s/", "", 2});
  EXPECT_TRUE(contains(stopped, "<title>A tela parou de funcionar</title>"));
  EXPECT_EQ(shell::recovery_title(shell::RecoveryReason::stopped), "A tela parou de funcionar");
  EXPECT_EQ(shell::recovery_title(shell::RecoveryReason::unreachable), "Servidor fora do ar");
}

TEST(RecoveryPage, OutsideTextNeverBecomesMarkupNorFillsAMark) {
  // The address carries the mark of another field and the detail carries two. Filling marks one
  // after another over the whole text would expand them, so inserted text must not be scanned
  // again.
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
