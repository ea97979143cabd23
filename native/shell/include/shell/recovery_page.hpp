#pragma once
// The page the shell shows in place of a screen that cannot be shown: which
// address, why, and when the next automatic try comes.
#include <string>
#include <string_view>

namespace shell {

enum class RecoveryReason {
  unreachable,  // the server did not answer
  stopped,      // the page's renderer kept dying or hanging
  other_site,   // an address not of the window's server did not answer
  led_away,     // the server led the window to an address it does not open
};

struct RecoveryPage {
  RecoveryReason reason = RecoveryReason::unreachable;
  std::string address;  // the address the page stands for, tried again
  std::string detail;   // a sentence of the cause, for the operator; may be empty
  int seconds_to_retry = 0;
};

// The page's document title, which the window takes.
std::string_view recovery_title(RecoveryReason reason);

// The whole document, its button in the product's `colour` ("#rrggbb"; any
// other text gives the shell's own blue). Every text from outside is
// escaped, never markup.
inline constexpr std::string_view recovery_default_colour = "#2f6fd0";
std::string render_recovery_page(const RecoveryPage& page,
                                 std::string_view colour = recovery_default_colour);

// Text made safe for HTML content and quoted attribute values.
std::string escape_html(std::string_view text);

}  // namespace shell
