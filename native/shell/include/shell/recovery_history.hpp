#pragma once
// Where the recovery page stands in the window's history. It is shown under
// the address it stands for, so the engine keeps it as that address's entry,
// in place of the failed load's; trying the address again reloads that entry,
// which the engine does in place. However many tries an outage takes, the
// history keeps the one entry, and the screen comes back in it. A renderer's
// restart reloads the page's entry the same way.
#include <string>
#include <string_view>

namespace shell {

// The address the page is shown under: the one it stands for, but never a
// local one, which a document of no origin must not pass for.
std::string recovery_page_uri(std::string_view address);

enum class RetryLoad {
  reload,        // the entry is the address's: a reload tries the address
  load_address,  // a new load, which adds an entry
};

// How to try `address` again from the history entry `entry` (the address its
// reload would load; empty for none).
RetryLoad retry_load(std::string_view address, std::string_view entry);

// A navigation that starts on the shown page, to `target`.
enum class PageNavigation {
  elsewhere,     // the operator leaves: the page's own business
  engine_tries,  // a reload of the address's entry, which the engine makes in place
  shell_tries,   // a try, made by the shell instead: a reload that would load
                 // another address, or a load of the address itself (the
                 // page's button), whose failure would add an entry
};

PageNavigation page_navigation(std::string_view address, std::string_view target, bool reload);

// Whether a request of `method` may be sent again without the operator: a
// reload of a form's answer would send the form again (a take to air, say),
// so such an entry is loaded afresh by its address instead.
bool repeatable_unasked(std::string_view method);

}  // namespace shell
