/*
 * Parses an HTTP date by trying its three written forms in turn. Each form reads its fields
 * through a Reader of its own, whose first mismatch makes the rest fail too. The steps therefore
 * run without checks between them, and compose tests the reader once before it uses any value. The
 * weekday must be a known name but is not compared with the date.
 */
#include "shell/http_date.hpp"

#include <array>
#include <cstddef>

namespace shell {

namespace {

using namespace std::chrono;

// Reads the text left to right; any mismatch leaves it failed for good.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  bool ok() const { return ok_; }
  bool at_end() const { return ok_ && at_ == text_.size(); }

  // The position moves only past text that matched, so it never exceeds the size, beyond which
  // substr would throw.
  void literal(std::string_view expected) {
    if (ok_ && text_.substr(at_, expected.size()) == expected)
      at_ += expected.size();
    else
      ok_ = false;
  }

  // Exactly `digits` decimal digits.
  int number(std::size_t digits) {
    int value = 0;
    for (std::size_t i = 0; i < digits; ++i) {
      // A failed reader or the end of the text yields a character that is no digit, so both take
      // the failure path below.
      const char c = ok_ && at_ < text_.size() ? text_[at_] : '\0';
      if (c < '0' || c > '9') {
        ok_ = false;
        return 0;
      }
      value = value * 10 + (c - '0');
      ++at_;
    }
    return value;
  }

  // One of `names`, case as given; its index.
  template <std::size_t N>
  int one_of(const std::array<std::string_view, N>& names) {
    // The first match wins, which is enough because no name in these tables is the beginning of
    // another in the same table.
    for (std::size_t i = 0; ok_ && i < N; ++i)
      if (text_.substr(at_, names[i].size()) == names[i]) {
        at_ += names[i].size();
        return static_cast<int>(i);
      }
    ok_ = false;
    return 0;
  }

  // "08:49:37"
  seconds time_of_day() {
    const int h = number(2);
    literal(":");
    const int m = number(2);
    literal(":");
    const int s = number(2);
    // A second of 60 is let through for leap seconds; 23:59:60 then adds up to midnight of the
    // next day. On failure the returned sum has no meaning.
    if (h > 23 || m > 59 || s > 60) ok_ = false;
    return hours(h) + minutes(m) + seconds(s);
  }

  // An asctime day of the month: two digits, or a space and one.
  int padded_day() {
    // " 6" and "06" both give 6.
    if (ok_ && at_ < text_.size() && text_[at_] == ' ') {
      ++at_;
      return number(1);
    }
    return number(2);
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

// For weekdays only the match counts; for months the index is used too, so their order matters.
constexpr std::array<std::string_view, 7> short_days{"Mon", "Tue", "Wed", "Thu",
                                                     "Fri", "Sat", "Sun"};
constexpr std::array<std::string_view, 7> long_days{"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                    "Friday", "Saturday", "Sunday"};
constexpr std::array<std::string_view, 12> months{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Text left over after the last field is refused here by at_end. `month_index` counts from 0,
// hence the added 1.
std::optional<sys_seconds> compose(const Reader& reader, int y, int month_index, int d,
                                   seconds time) {
  if (!reader.at_end()) return std::nullopt;
  const year_month_day date{year(y), month(static_cast<unsigned>(month_index + 1)),
                            day(static_cast<unsigned>(d))};
  // Refuses days the month does not have, such as 30 February, which the two-digit read lets
  // through.
  if (!date.ok()) return std::nullopt;
  return sys_days(date) + time;
}

// "Day, DD Mon YYYY HH:MM:SS GMT", with short weekday names.
std::optional<sys_seconds> imf_fixdate(std::string_view text) {
  Reader r(text);
  r.one_of(short_days);
  r.literal(", ");
  const int d = r.number(2);
  r.literal(" ");
  const int m = r.one_of(months);
  r.literal(" ");
  const int y = r.number(4);
  r.literal(" ");
  const auto time = r.time_of_day();
  r.literal(" GMT");
  return compose(r, y, m, d, time);
}

// "Weekday, DD-Mon-YY HH:MM:SS GMT", with the weekday in full.
std::optional<sys_seconds> rfc850_date(std::string_view text) {
  Reader r(text);
  r.one_of(long_days);
  r.literal(", ");
  const int d = r.number(2);
  r.literal("-");
  const int m = r.one_of(months);
  r.literal("-");
  const int yy = r.number(2);
  r.literal(" ");
  const auto time = r.time_of_day();
  r.literal(" GMT");
  // Two-digit years: this century up to 69, the last one from 70.
  return compose(r, yy < 70 ? 2000 + yy : 1900 + yy, m, d, time);
}

// "Day Mon DD HH:MM:SS YYYY": no comma, no zone, and the year last. The time is taken as UTC like
// the others.
std::optional<sys_seconds> asctime_date(std::string_view text) {
  Reader r(text);
  r.one_of(short_days);
  r.literal(" ");
  const int m = r.one_of(months);
  r.literal(" ");
  const int d = r.padded_day();
  r.literal(" ");
  const auto time = r.time_of_day();
  r.literal(" ");
  const int y = r.number(4);
  return compose(r, y, m, d, time);
}

}  // namespace

// The order does not affect the result, since the weekday and the character after it already tell
// the forms apart.
std::optional<sys_seconds> parse_http_date(std::string_view text) {
  if (auto date = imf_fixdate(text)) return date;
  if (auto date = rfc850_date(text)) return date;
  return asctime_date(text);
}

}  // namespace shell
