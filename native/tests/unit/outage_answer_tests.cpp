/*
 * Checks which HTTP answers count as an outage and how long to wait before the next try. Statuses
 * go through is_outage_status and outage_detail, and Retry-After values through retry_after_pause,
 * which measures a date against the Date header or, when that gives none, a supplied clock. The
 * tables run to their end, because a failed EXPECT prints its input and does not stop the loop.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "shell/http_date.hpp"
#include "shell/outage_answer.hpp"

using namespace std::chrono;
using namespace std::chrono_literals;

TEST(OutageAnswer, OnlyGatewayAndUnavailableAnswersAreOutages) {
  for (int status : {502, 503, 504}) EXPECT_TRUE(shell::is_outage_status(status)) << status;
  // 501 and 505 sit on either side of the accepted range and 500 is refused too, so a test for any
  // 5xx status would fail here.
  for (int status : {0, 200, 204, 301, 304, 400, 401, 404, 429, 500, 501, 505, 599})
    EXPECT_FALSE(shell::is_outage_status(status)) << status;
}

TEST(OutageAnswer, DetailNamesTheStatus) {
  EXPECT_EQ(shell::outage_detail(503), "O servidor respondeu 503: serviço indisponível.");
  EXPECT_EQ(shell::outage_detail(502), "O servidor respondeu 502: gateway inválido.");
  EXPECT_EQ(shell::outage_detail(504),
            "O servidor respondeu 504: o gateway não teve resposta a tempo.");
}

TEST(HttpDate, ReadsTheThreeFormsAndRefusesTheRest) {
  const sys_seconds when = sys_days(1994y / November / 6) + 8h + 49min + 37s;
  struct Case {
    std::string_view text;
    std::optional<sys_seconds> date;
  };
  // Field widths and letter case are strict: a one-digit day fails in the first form, and 31 Feb
  // and hour 24 fail although their digits are well placed. The two-digit years 94 and 26 must
  // give 1994 and 2026.
  const Case cases[] = {
      {"Sun, 06 Nov 1994 08:49:37 GMT", when},
      {"Sunday, 06-Nov-94 08:49:37 GMT", when},
      {"Sun Nov  6 08:49:37 1994", when},
      {"Thu, 01 Jan 2026 00:00:00 GMT", sys_days(2026y / January / 1)},
      {"Thursday, 01-Jan-26 00:00:00 GMT", sys_days(2026y / January / 1)},  // this century
      {"Sun, 06 Nov 1994 08:49:37 UTC", std::nullopt},
      {"Sun, 6 Nov 1994 08:49:37 GMT", std::nullopt},
      {"Sun, 31 Feb 1994 08:49:37 GMT", std::nullopt},
      {"Sun, 06 Nov 1994 24:00:00 GMT", std::nullopt},
      {"Sun, 06 Nov 1994 08:49:37 GMT trailing", std::nullopt},
      {"sun, 06 nov 1994 08:49:37 gmt", std::nullopt},
      {"Sun, 06 Nov 1994", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(shell::parse_http_date(c.text), c.date) << c.text;
}

TEST(RetryAfter, IsHonouredBetweenTwoSecondsAndAMinute) {
  // A fixed noon makes the date cases exact: 12:00:20 is 20 s away by this clock, but 10 s when
  // the Date header says 12:00:10.
  const auto now = system_clock::time_point(sys_days(2026y / December / 20) + 12h);
  struct Case {
    std::string_view value;
    std::string_view date;
    std::optional<seconds> pause;
  };
  const Case cases[] = {
      {"10", "", 10s},
      {" 45 ", "", 45s},
      {"0", "", 2s},      // never a tight loop
      {"3600", "", 60s},  // a try a minute however long the server asks for
      {"99999999999999999999999", "", 60s},
      {"Sun, 20 Dec 2026 12:00:20 GMT", "", 20s},                               // against the clock
      {"Sun, 20 Dec 2026 12:00:20 GMT", "Sun, 20 Dec 2026 12:00:10 GMT", 10s},  // against Date
      {"Sun, 20 Dec 2026 11:00:00 GMT", "", 2s},                                // already past
      {"Mon, 21 Dec 2026 12:00:00 GMT", "", 60s},
      {"Sun, 20 Dec 2026 12:00:20 GMT", "not a date", 20s},
      {"", "", std::nullopt},
      {"-5", "", std::nullopt},
      {"1.5", "", std::nullopt},
      {"soon", "", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(shell::retry_after_pause(c.value, c.date, now), c.pause)
        << "'" << c.value << "' / '" << c.date << "'";
}
