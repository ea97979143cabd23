/*
 * Drives a Recovery with the events of a window, such as failed loads, loads starting, documents
 * committing and renderers ending, and checks its answers: a recovery page with a pause before the
 * next try, a restart at an address, or nothing. The answers rest on state kept between calls: the
 * growing pause, the restarts spent in a sliding window, the page pending or shown, and the server
 * the window belongs to. Order therefore counts. An answer is carried out by load_started and then
 * committed, and several tests leave these out to see how an interrupted answer is treated.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "local_address.hpp"
#include "shell/recovery.hpp"

using namespace std::chrono_literals;
using shell::LoadFailure;
using shell::Recovery;
using shell::RecoveryReason;
using shell::RendererEnd;
using Action = RendererEnd::Action;

namespace {

const auto t0 = Recovery::Clock::time_point{} + 1h;
constexpr char server[] = "http://10.0.0.5:8080/tela";
const std::string start_page = local_address::local("/index.html");

// The recovery page for `address` is shown, as the engine commits it.
void shown(Recovery& recovery, const shell::RecoveryShow& page) { recovery.committed(page.uri); }

}  // namespace

// Both conditions must hold for this failure to get a page: no answer, and an http or https
// address. The led_away failure also gets one and is tested further down.
TEST(Recovery, OnlyAServerThatDidNotAnswerIsTriedAgain) {
  struct Case {
    const char* address;
    LoadFailure failure;
    bool recovered;
  };
  const Case cases[] = {
      {"http://10.0.0.5:8080/", LoadFailure::no_answer, true},
      {"https://estudio.example/tela", LoadFailure::no_answer, true},
      {"http://10.0.0.5:8080/", LoadFailure::cancelled, false},
      {"http://10.0.0.5:8080/", LoadFailure::by_policy, false},
      {"https://estudio.example/", LoadFailure::certificate, false},
      {"orvane://app/index.html", LoadFailure::no_answer, false},
      {"file:///etc/passwd", LoadFailure::no_answer, false},
      {"ftp://10.0.0.5/", LoadFailure::no_answer, false},
      {"about:blank", LoadFailure::no_answer, false},
      {"", LoadFailure::no_answer, false},
  };
  for (const auto& c : cases) {
    Recovery recovery;
    const auto page = recovery.load_failed(c.address, c.failure);
    EXPECT_EQ(page.has_value(), c.recovered) << c.address << " " << static_cast<int>(c.failure);
    if (page) {
      EXPECT_EQ(page->address, c.address);
      EXPECT_EQ(page->reason, RecoveryReason::unreachable);
    }
  }
}

// Each pass is one failed try: the page is given, its load starts and commits, and the load of the
// address starts, to fail at the top of the next pass. If the page's own commit reset the backoff,
// the pauses would be 2, 2, 2 instead of 2, 4, 8.
TEST(Recovery, PausesGrowWhileTheOutageLastsAndStartAgainOnceTheServerAnswers) {
  Recovery recovery;
  std::vector<long> pauses;
  for (int i = 0; i < 3; ++i) {
    const auto page = recovery.load_failed(server, LoadFailure::no_answer);
    pauses.push_back(page->pause.count());
    // False means the pending try stands. Once the page has committed, a further load is no longer
    // the page's own and ends that try.
    EXPECT_FALSE(recovery.load_started()) << "the page's own load keeps its try";
    shown(recovery, *page);
    // The page's try of the address fails in its turn.
    recovery.load_started();
  }
  EXPECT_EQ(pauses, (std::vector<long>{2, 4, 8}));
  // The server asks for a pause of its own: the backoff grows all the same.
  EXPECT_EQ(recovery.show(server, RecoveryReason::unreachable, 45s).pause, 45s);
  // The page is shown under the address it stands for, so the first commit here is the page's and
  // only the second is the server's document. Going by the address alone would end the outage as
  // soon as its page appeared.
  recovery.committed(server);
  EXPECT_TRUE(recovery.committed(server)) << "the server's document ends the pending try";
  EXPECT_EQ(recovery.load_failed(server, LoadFailure::no_answer)->pause, 2s);
}

TEST(Recovery, AScreenThatKeepsDyingKeepsItsGrowingPausesUntilItLeaves) {
  Recovery recovery;
  // Starting and committing a load after each end completes the restart. Without that, the next
  // end at the same instant would count as the same one and leave the budget unspent.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(recovery.renderer_ended(server, t0).action, Action::restart);
    recovery.load_started();
    recovery.committed(server);
  }
  auto end = recovery.renderer_ended(server, t0 + 1s);
  ASSERT_EQ(end.action, Action::show);
  EXPECT_EQ(end.shown->reason, RecoveryReason::stopped);
  EXPECT_EQ(end.shown->pause, 2s);
  shown(recovery, *end.shown);
  // Its try loads the address fine, and the page dies again.
  recovery.load_started();
  // This commit does not reset the backoff as it does after an outage: the page came up because a
  // renderer ended, and an address that loads may still bring the renderer down. The next pause is
  // therefore 4 s, and only a commit at another address brings it back to 2 s.
  recovery.committed(server);
  end = recovery.renderer_ended(server, t0 + 3s);
  EXPECT_EQ(end.shown->pause, 4s);
  shown(recovery, *end.shown);
  // The operator goes elsewhere: the pauses start again.
  EXPECT_TRUE(recovery.load_started());
  recovery.committed("http://10.0.0.6/outra");
  EXPECT_EQ(recovery.load_failed(server, LoadFailure::no_answer)->pause, 2s);
}

// The engine may give the load that answers an end a renderer that has gone
// as well, and report that end too before the load starts.
TEST(Recovery, AnEndBeforeTheLastEndsAnswerStartsIsTheSameEnd) {
  Recovery recovery;
  for (int crash = 1; crash <= 3; ++crash) {
    ASSERT_EQ(recovery.renderer_ended(server, t0).action, Action::restart) << "crash " << crash;
    // The repeat must take no place in the budget of three. If it did, crash 1 would use two
    // places, crash 2 the third, and the repeat of crash 2 would already get a page.
    const auto again = recovery.renderer_ended(server, t0);
    ASSERT_EQ(again.action, Action::restart) << "crash " << crash << ", reported twice";
    EXPECT_EQ(again.address, server);
    EXPECT_EQ(recovery.take_restart(), server) << "the repeated restart's decision is its own";
    recovery.load_started();
    recovery.committed(server);
  }
  const auto first = recovery.renderer_ended(server, t0 + 1s);
  ASSERT_EQ(first.action, Action::show);
  // The repeat must not advance the backoff either, or the pause would be 4 s here instead of the
  // first page's 2 s.
  const auto again = recovery.renderer_ended(server, t0 + 1s);
  ASSERT_EQ(again.action, Action::show);
  EXPECT_EQ(again.shown->uri, first.shown->uri);
  EXPECT_EQ(again.shown->pause, first.shown->pause) << "the same page, not the next one";
  // Once a renderer has taken the page's load, its end is another.
  recovery.load_started();
  // A started load is enough to make this a new end, even without a commit, so the pause doubles.
  const auto next = recovery.renderer_ended(server, t0 + 10s);
  ASSERT_EQ(next.action, Action::show);
  EXPECT_EQ(next.shown->pause, 2 * first.shown->pause);
}

// Renderers that die before any load starts are not one end for ever.
TEST(Recovery, AnEndReportedAgainASecondLaterIsAnother) {
  // No load starts between these ends, so only the 2 s between them make them separate. They spend
  // the restarts at 0, 2 and 4 s, and the one at 6 s gets the page. Taken as repeats, they would
  // be restarted without limit.
  Recovery recovery;
  for (int crash = 0; crash < 3; ++crash)
    EXPECT_EQ(recovery.renderer_ended(server, t0 + crash * 2s).action, Action::restart) << crash;
  EXPECT_EQ(recovery.renderer_ended(server, t0 + 6s).action, Action::show);
}

// Past the budget, the page's own renderer may end while it waits for its
// try: the try comes at once, from the page's entry, and the pauses go on.
TEST(Recovery, PastTheBudgetAPageThatLosesItsRendererTriesAtOnce) {
  Recovery recovery;
  for (int crash = 1; crash <= 3; ++crash) {
    recovery.renderer_ended(server, t0);
    recovery.load_started();
    recovery.committed(server);
  }
  const auto page = recovery.renderer_ended(server, t0 + 1s);
  ASSERT_EQ(page.action, Action::show);
  recovery.load_started();
  shown(recovery, *page.shown);
  // The budget is already spent, yet the answer is a restart: what ended is the waiting page, and
  // the restart is its try brought forward. The backoff keeps its place, so the next page waits 4
  // s after the first one's 2 s.
  const auto end = recovery.renderer_ended(server, t0 + 2s);
  EXPECT_EQ(end.action, Action::restart);
  EXPECT_EQ(end.address, server);
  EXPECT_EQ(recovery.take_restart(), server);
  recovery.load_started();
  recovery.committed(server);
  const auto next = recovery.renderer_ended(server, t0 + 3s);
  ASSERT_EQ(next.action, Action::show);
  EXPECT_EQ(next.shown->pause, 2 * page.shown->pause);
}

// The page's load that the next replaced fails as refused at no server's
// address, as a server's redirect out of the window would.
TEST(Recovery, ThePagesOwnLoadGivingWayIsNoRedirectOfTheServer) {
  Recovery recovery;
  const auto page = recovery.load_failed(server, LoadFailure::no_answer);
  // Only the order tells the two failures apart. Here the page has not committed, so the failure
  // belongs to its own load and gets no second page; after the commit and another load_started,
  // the same call is the server's redirect.
  EXPECT_EQ(recovery.load_failed(server, LoadFailure::led_away), std::nullopt);
  shown(recovery, *page);
  recovery.load_started();
  const auto led = recovery.load_failed(server, LoadFailure::led_away);
  ASSERT_TRUE(led.has_value()) << "the server's own redirect, once the page is there";
  EXPECT_EQ(led->reason, RecoveryReason::led_away);
}

// A restart counts for 300 s, the end excluded: the one at 0 s still blocks at 299 s and no longer
// at 300 s. The budget then holds 60, 120 and 300 s, so 301 s is refused, and 360 s is allowed
// because 60 s drops out. Ends answered with a page take no place.
TEST(Recovery, RestartsThreeTimesInFiveMinutesThenShowsThePage) {
  struct Step {
    std::chrono::seconds at;
    Action action;
  };
  const Step steps[] = {
      {0s, Action::restart},   {60s, Action::restart},  {120s, Action::restart},
      {180s, Action::show},    {299s, Action::show},    {300s, Action::restart},
      {301s, Action::show},    {360s, Action::restart}, {419s, Action::show},
      {420s, Action::restart},
  };
  Recovery recovery;
  for (const auto& step : steps) {
    const auto end = recovery.renderer_ended(server, t0 + step.at);
    EXPECT_EQ(end.action, step.action) << "at " << step.at.count() << " s";
    // The engine commits what the restart or the page loads.
    recovery.load_started();
    // The first commit is the page or the restarted screen, the second the server's document after
    // the try. Each step thus begins on the server's screen; an end on the page itself would be
    // answered with a restart whatever the budget.
    recovery.committed(end.action == Action::show ? end.shown->uri : server);
    recovery.load_started();
    recovery.committed(server);
  }
}

// The view's address is not always the one to restart. While a recovery page is loading, the view
// still shows the address before it, and the restart must go to the address that failed. Once
// another document has replaced the page, the view's address counts again. A blank or empty view
// has nothing to load.
TEST(Recovery, ARestartLoadsTheAddressTheScreenStandsFor) {
  struct Case {
    const char* name;
    void (*before)(Recovery&);
    const char* current;  // what the view shows as the renderer ends
    Action action;
    const char* address;
  };
  const Case cases[] = {
      {"a server's screen", [](Recovery&) {}, server, Action::restart, server},
      {"the recovery page",
       [](Recovery& r) { shown(r, *r.load_failed(server, LoadFailure::no_answer)); },
       "http://10.0.0.5:8080/tela", Action::restart, server},
      {"the recovery page while it loads",
       [](Recovery& r) { r.load_failed(server, LoadFailure::no_answer); }, "http://10.0.0.9/antes",
       Action::restart, server},
      {"the screen the recovery page gave way to",
       [](Recovery& r) {
         shown(r, *r.load_failed(server, LoadFailure::no_answer));
         r.load_started();
         r.committed("http://10.0.0.5:8080/outra");
       },
       "http://10.0.0.5:8080/outra", Action::restart, "http://10.0.0.5:8080/outra"},
      {"a blank view", [](Recovery&) {}, "about:blank", Action::none, ""},
      {"nothing", [](Recovery&) {}, "", Action::none, ""},
  };
  for (const auto& c : cases) {
    Recovery recovery;
    c.before(recovery);
    const auto end = recovery.renderer_ended(c.current, t0);
    EXPECT_EQ(end.action, c.action) << c.name;
    EXPECT_EQ(end.address, c.address) << c.name;
    if (c.action == Action::restart) {
      EXPECT_EQ(recovery.take_restart(), c.address) << c.name;
      // The address is handed out once, so a later navigation to it is not taken for the restart.
      EXPECT_EQ(recovery.take_restart(), std::nullopt) << c.name << ": only its first decision";
    }
  }
}

// The server is the one reached from the start page, or the opener's for a window a page opened. A
// failure elsewhere is called other_site, and the port is part of the comparison. The reason
// changes but the page is still given, with the failing address unaltered.
TEST(Recovery, AnotherSiteIsNeverCalledTheServer) {
  struct Case {
    const char* name;
    void (*before)(Recovery&);
    const char* failing;
    RecoveryReason reason;
  };
  const Case cases[] = {
      {"the server chosen on the start page", [](Recovery& r) { r.committed(start_page); }, server,
       RecoveryReason::unreachable},
      {"another address of the same server",
       [](Recovery& r) {
         r.committed(start_page);
         r.committed(server);
       },
       "http://10.0.0.5:8080/outra?x=1", RecoveryReason::unreachable},
      {"a site the server's page led to",
       [](Recovery& r) {
         r.committed(start_page);
         r.committed(server);
       },
       "https://noticias.example/", RecoveryReason::other_site},
      {"the same host on another port",
       [](Recovery& r) {
         r.committed(start_page);
         r.committed(server);
       },
       "http://10.0.0.5:9090/tela", RecoveryReason::other_site},
      {"a window the server's page opened, on another site",
       [](Recovery& r) { r.opened_by("http://10.0.0.5:8080"); }, "https://noticias.example/",
       RecoveryReason::other_site},
      {"a window the server's page opened, on the server",
       [](Recovery& r) { r.opened_by("http://10.0.0.5:8080"); }, server,
       RecoveryReason::unreachable},
      {"the start page again, then another server",
       [](Recovery& r) {
         r.committed(start_page);
         r.committed(server);
         // Going back to the start page forgets the server. Without this commit, the next address
         // would be another site than 10.0.0.5.
         r.committed(start_page);
       },
       "http://10.0.0.9/", RecoveryReason::unreachable},
  };
  for (const auto& c : cases) {
    Recovery recovery;
    c.before(recovery);
    const auto page = recovery.load_failed(c.failing, LoadFailure::no_answer);
    ASSERT_TRUE(page) << c.name;
    EXPECT_EQ(page->reason, c.reason) << c.name;
    EXPECT_EQ(page->address, c.failing) << c.name;
  }
}

// The page stands for the server's address, where the redirect came from, and its pause is the
// backoff's first. The same failure reported at a mailto address gets no page.
TEST(Recovery, AServerThatLeadsToARefusedAddressGetsItsOwnPageAndTries) {
  Recovery recovery;
  const auto page = recovery.load_failed(server, LoadFailure::led_away);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->reason, RecoveryReason::led_away);
  EXPECT_EQ(page->pause, 2s);
  EXPECT_FALSE(recovery.load_failed("mailto:estudio@example.com", LoadFailure::led_away));
}
