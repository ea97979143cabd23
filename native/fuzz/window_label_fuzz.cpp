// Any text a page can hand over as an address: URL parts, the label of the
// window it opens, and what the permission table grants a page there.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>

#include "check.hpp"
#include "config.hpp"
#include "shell/local_origin.hpp"
#include "shell/permissions.hpp"
#include "window_label.hpp"

namespace {

// The cast comes first because isalnum is undefined for a negative char. The bound of 0x80 keeps
// out high bytes that some locales count as letters.
bool is_label_character(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) && static_cast<unsigned char>(c) < 0x80;
}

// Order, case and repeats are kept, so two results are equal only if both texts hold the same
// sequence: "/a-b/C1" gives "abC1".
std::string alphanumerics(std::string_view text) {
  std::string out;
  std::copy_if(text.begin(), text.end(), std::back_inserter(out), is_label_character);
  return out;
}

bool is_inside(std::string_view part, const std::string& whole) {
  // Addresses are compared, not characters: an equal text stored elsewhere fails. An empty part
  // passes wherever it points, since a default view points at nothing.
  return part.empty() ||
         (part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size());
}

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

void check_label(const shell::Url& url) {
  const std::string label = orvane::window_label(url);
  fuzz::require(label.front() == 'j', "a label starts with j");
  const std::string_view rest = std::string_view(label).substr(1);
  fuzz::require(std::all_of(rest.begin(), rest.end(),
                            [](char c) { return c == '-' || is_label_character(c); }),
                "a label holds only ASCII letters, digits and -");
  fuzz::require(rest.empty() || (rest.front() != '-' && rest.back() != '-'),
                "a label neither starts nor ends in -");
  // Case counts here, so a label that lowered the path's letters would fail.
  fuzz::require(alphanumerics(rest) == alphanumerics(url.path()),
                "a label keeps every letter and digit of the path, in order");
  // The leading j is left out of the count: for the path "/a", the rest may have two characters at
  // most.
  fuzz::require(rest.size() <= url.path().size(), "a label is no longer than its path");

  // Only the path counts: the same path on another server, with a query and
  // a fragment, goes to the same window.
  if (url.text().find("://") == url.scheme().size() + 1) {
    const auto elsewhere =
        shell::Url::parse("http://outro:1" + std::string(url.path()) + "?dia=2#hoje");
    fuzz::require(elsewhere.has_value(), "a path of a parsed URL parses under another server");
    fuzz::require(orvane::window_label(*elsewhere) == label, "the label follows the path alone");
  }
}

// A port is a number from 0 to 65535. Where the authority is a plain host and
// one ":" (no brackets, past any user part), what follows it is the port's
// text: up to five digits worth at most 65535 are the port, anything else is
// none.
void check_port(const shell::Url& url) {
  // No port passes here; the cases below decide when none is the right answer.
  if (const auto port = url.port())
    fuzz::require(*port >= 0 && *port <= 65535, "a port is a number from 0 to 65535");
  const std::string& text = url.text();
  // An address without an authority, such as "mailto:x", has nothing more to compare.
  if (text.compare(url.scheme().size(), 3, "://") != 0) return;
  std::string_view authority = std::string_view(text).substr(url.scheme().size() + 3);
  authority = authority.substr(0, authority.find_first_of("/?#"));
  if (const auto at = authority.rfind('@'); at != std::string_view::npos)
    authority.remove_prefix(at + 1);
  const auto colon = authority.find(':');
  if (colon == std::string_view::npos)
    return fuzz::require(!url.names_port(), "an authority without \":\" names no port");
  // With brackets or a second colon, the first colon need not be the one before a port, so only
  // the range check above applies.
  if (authority.find_first_of("[]") != std::string_view::npos ||
      authority.find(':', colon + 1) != std::string_view::npos)
    return;
  fuzz::require(url.names_port(), "a plain host's \":\" names a port");
  const std::string_view digits = authority.substr(colon + 1);
  // Stays -1 for an empty text, for more than five digits and for any other character, which sends
  // all three to the last branch. Five digits make at most 99999, which fits a long.
  long value = -1;
  if (!digits.empty() && digits.size() <= 5 &&
      std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // "00080" must be read as 80; "65536" is parsed too, but is past the range and must give no
  // port.
  if (value >= 0 && value <= 65535)
    fuzz::require(url.port() == static_cast<int>(value), "a port of five digits to 65535 is read");
  else
    fuzz::require(!url.port(), "a port past 65535, or no number, is none");
}

// Local exactly when the authority after the local scheme's "://", past any
// user part, is the host alone: no port, no other name.
bool is_local_address(const std::string& address) {
  const std::string prefix = std::string(shell::local_scheme) + "://";
  // Searching backwards from position 0 can match only at the start, so the prefix inside a query
  // does not count.
  if (address.rfind(prefix, 0) != 0) return false;
  std::string_view authority = std::string_view(address).substr(prefix.size());
  authority = authority.substr(0, authority.find_first_of("/?#"));
  if (const auto at = authority.rfind('@'); at != std::string_view::npos)
    authority.remove_prefix(at + 1);
  // The whole authority is compared, so a port, even an empty one after ":", makes the address not
  // local.
  return authority == shell::local_host;
}

void check_permissions(const shell::Url& url) {
  // Built on the first input that parses and shared by all later ones, so each decision must
  // depend on its arguments alone.
  static const auto config = orvane::build_config();
  static const shell::Permissions permissions(config.grants, config.commands);
  // is_local_address compares bytes exactly, so the text is lowered first. Lowering the path as
  // well does no harm: only the scheme and authority are read.
  const bool local = is_local_address(lower(url.text()));
  fuzz::require(shell::is_local(url) == local, "a page is local exactly on the local origin");
  std::vector<std::string_view> operations{"produto", "testar_servidor", "qualquer"};
  for (const auto& op : shell::page_operations()) operations.push_back(op.name);
  for (const char* window : {"principal", "jprincipal"}) {
    const shell::Caller caller{window, window, url.text()};
    fuzz::require((permissions.decide("produto", caller) == shell::Decision::allowed) == local,
                  "the program's commands reach local pages, and only those");
    for (const auto operation : operations) {
      // The checks below apply to what was allowed; a refusal needs no further proof.
      if (permissions.decide(operation, caller) != shell::Decision::allowed) continue;
      fuzz::require(local, "nothing is granted to a page off the local origin");
      // Reads as an implication: an operation that is not the shell's passes in either window,
      // while the shell's own need "principal".
      fuzz::require(!shell::is_page_operation(operation) || std::string_view(window) == "principal",
                    "no shell operation reaches a window other than the main one");
      fuzz::require(operation != "qualquer", "a name that nothing declares is never allowed");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto url = shell::Url::parse(fuzz::text_of(data, size));
  // Text that does not parse is a valid outcome, and the checks below can rely on having a URL.
  if (!url) return 0;
  fuzz::require(!url->scheme().empty(), "a parsed URL has a scheme");
  fuzz::require(is_inside(url->path(), url->text()) && is_inside(url->query(), url->text()),
                "path and query are parts of the text");
  fuzz::require(url->host().find_first_of("/?#@") == std::string::npos,
                "a host holds no delimiter");
  check_port(*url);
  fuzz::require(shell::Origin::of(*url).contains(*url) || (url->names_port() && !url->port()),
                "a URL with a port that is a number, or none, lies in its own origin");
  check_label(*url);
  check_permissions(*url);
  return 0;
}
