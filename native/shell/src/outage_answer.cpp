/*
 * Recognises gateway failures, words them for the reader and turns a server's requested wait into
 * a pause between 2 and 60 seconds. retry_after_pause reads the value as a count of seconds first
 * and as an HTTP date second, and gives nothing when neither fits.
 */
#include "shell/outage_answer.hpp"

#include <algorithm>
#include <charconv>

#include "shell/http_date.hpp"

namespace shell {

namespace {

using namespace std::chrono;

constexpr seconds shortest_pause{2};
constexpr seconds longest_pause{60};

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// A sign, an inner space or a decimal point makes this no count, and the caller goes on to try the
// text as a date.
std::optional<seconds> delta_seconds(std::string_view text) {
  if (text.empty() ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Digits past what a number holds are a very long pause all the same.
  if (error == std::errc::result_out_of_range) return longest_pause;
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  // Large counts are capped here, so 3600 gives 60; 0 stays 0 until the caller's clamp lifts it to
  // 2.
  return seconds(std::min<long long>(value, longest_pause.count()));
}

}  // namespace

bool is_outage_status(int status) { return status == 502 || status == 503 || status == 504; }

std::string outage_detail(int status) {
  switch (status) {
    case 502:
      return "O servidor respondeu 502: gateway inválido.";
    case 503:
      return "O servidor respondeu 503: serviço indisponível.";
    case 504:
      return "O servidor respondeu 504: o gateway não teve resposta a tempo.";
    default:
      return "O servidor respondeu " + std::to_string(status) + ".";
  }
}

std::optional<seconds> retry_after_pause(std::string_view value, std::string_view date,
                                         system_clock::time_point now) {
  value = trimmed(value);
  std::optional<seconds> pause = delta_seconds(value);
  if (!pause) {
    const auto until = parse_http_date(value);
    if (!until) return std::nullopt;
    // Measuring from the answer's own date keeps a wrong local clock out of the sum: 30 seconds
    // after that date is 30, whatever now says. now counts only when the date does not parse.
    const auto sent = parse_http_date(trimmed(date));
    const auto from = sent ? *sent : time_point_cast<seconds>(now);
    pause = std::min(*until - from, seconds(longest_pause));
  }
  // A date already past gives a negative pause, which becomes 2 here.
  return std::clamp(*pause, shortest_pause, longest_pause);
}

}  // namespace shell
