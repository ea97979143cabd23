/*
 * Pins the exact Portuguese sentences for downloads, zoom, unopened addresses, stopped pages and
 * servers that gave no answer. Each test calls a text function with plain values and compares the
 * returned string whole, so a change of wording needs a change here. The tests share no state and
 * may run in any order. Where a function makes a choice, such as rounding a zoom level or cutting
 * a long address, the cases sit on both sides of it.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "shell/behaviour_texts.hpp"

TEST(BehaviourTexts, DownloadNoticesNameTheFile) {
  EXPECT_EQ(shell::download_saved_text("/home/op/Downloads/relatório (1).csv"),
            "Arquivo salvo em /home/op/Downloads/relatório (1).csv.");
  EXPECT_EQ(shell::download_failed_text("relatório.csv"),
            "O arquivo relatório.csv não foi baixado.");
}

TEST(BehaviourTexts, DownloadsHeldBackSayWhyInWholeSentences) {
  using shell::DownloadRefusal;
  EXPECT_EQ(shell::download_question_text("grade.csv"),
            "A página quer baixar o arquivo grade.csv. Baixar?");
  // The 4 is the number of downloads this sentence mentions; the other two refusals take it as
  // well but leave it out of theirs.
  EXPECT_EQ(shell::download_refused_text("grade.csv", DownloadRefusal::too_many, 4),
            "O arquivo grade.csv não foi baixado: já há 4 downloads em andamento.");
  EXPECT_EQ(shell::download_refused_text("passwd", DownloadRefusal::address, 4),
            "O arquivo passwd não foi baixado: só se baixam arquivos de servidores.");
  EXPECT_EQ(shell::download_refused_text("grade.csv", DownloadRefusal::disk_full, 4),
            "O arquivo grade.csv não foi baixado: o disco está quase cheio.");
  EXPECT_EQ(shell::download_stopped_text("grade.csv"),
            "O download de grade.csv parou: o disco está quase cheio.");
}

// The way back is left out when the rounded percent is 100, not only when the level is exactly 1:
// 0.9999999 gives 99.99999, shown as 100.
TEST(BehaviourTexts, ZoomNoticeGivesThePercentAndTheWayBack) {
  struct Case {
    double level;
    const char* text;
  };
  const Case cases[] = {
      {1.0, "Zoom em 100%."},
      {0.9999999, "Zoom em 100%."},
      {1.1, "Zoom em 110%. Ctrl+0 volta ao normal."},
      {0.33, "Zoom em 33%. Ctrl+0 volta ao normal."},
      {5.0, "Zoom em 500%. Ctrl+0 volta ao normal."},
  };
  for (const auto& c : cases) EXPECT_EQ(shell::zoom_text(c.level), c.text) << c.level;
}

TEST(BehaviourTexts, AnUnopenedAddressIsShownWholeUpTo120BytesAndCutBeyond) {
  EXPECT_EQ(shell::unopened_address_text("mailto:op@orvane.com.br"),
            "O endereço mailto:op@orvane.com.br não abre nesta janela.");
  const std::string exact(120, 'a');
  EXPECT_EQ(shell::unopened_address_text(exact), "O endereço " + exact + " não abre nesta janela.");
  // One byte over the limit: 117 bytes stay and the ellipsis takes 3 in UTF-8, so the shown
  // address is 120 bytes again.
  EXPECT_EQ(shell::unopened_address_text(exact + "b"),
            "O endereço " + std::string(117, 'a') + "… não abre nesta janela.");
}

TEST(BehaviourTexts, EachStopCauseHasItsOwnSentence) {
  EXPECT_EQ(shell::stopped_page_detail(shell::StopCause::memory_limit),
            "A página passou do limite de memória.");
  EXPECT_EQ(shell::stopped_page_detail(shell::StopCause::unresponsive),
            "A página parou de responder.");
  EXPECT_EQ(shell::stopped_page_detail(shell::StopCause::crashed), "A página fechou de repente.");
}

TEST(BehaviourTexts, TheRecoveryPageTellsWhyTheServerGaveNoAnswerInItsOwnWords) {
  using N = shell::NoAnswer;
  // The escapes spell the UTF-8 bytes of the accented letters, for example C3 A3 for ã.
  const std::pair<N, const char*> cases[] = {
      {N::refused, "O servidor recusou a conex\xC3\xA3o: o programa dele pode estar parado."},
      {N::name_unknown, "O nome do servidor n\xC3\xA3o foi encontrado na rede."},
      {N::timed_out, "O servidor demorou demais para responder."},
      {N::no_route, "N\xC3\xA3o h\xC3\xA1 caminho pela rede at\xC3\xA9 o servidor."},
      {N::closed, "O servidor fechou a conex\xC3\xA3o antes de responder."},
      {N::other, "O servidor n\xC3\xA3o respondeu."},
  };
  for (const auto& [why, sentence] : cases)
    EXPECT_EQ(shell::no_answer_detail(why), sentence) << static_cast<int>(why);
}
