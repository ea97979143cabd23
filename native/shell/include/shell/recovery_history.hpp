#pragma once
// Where the recovery page stands in the window's history. Shown in place of a
// failed load, under the address it stands for, the engine keeps it as that
// address's entry; trying the address again reloads that entry, which the
// engine does in place. Shown after a renderer's end instead, no load failed:
// the engine gives it an entry of its own, after the address's. Its tries go
// back to the address's entry, and the next such page takes the place of the
// one left ahead. However many tries an outage or a crash loop takes, the
// history stays as the first failure left it. A renderer's restart reloads
// the page's entry the same way.
#include <string>
#include <string_view>

namespace shell {

// The address the page is shown under: the one it stands for, but never a
// local one, which a document of no origin must not pass for.
std::string recovery_page_uri(std::string_view address);

enum class RetryLoad {
  reload,        // the entry is the address's: a reload tries the address
  go_back,       // the entry before is the address's: going back tries it
  load_address,  // a new load, which adds an entry
};

// How to try `address` again from the history entry `entry` (the address its
// reload would load) that follows `previous` (each empty for none).
RetryLoad retry_load(std::string_view address, std::string_view entry, std::string_view previous);

// What started a navigation, as far as the history is concerned.
enum class NavigationKind { reload, back_forward, other };

// A navigation that starts on the shown page, to `target`.
enum class PageNavigation {
  elsewhere,     // the operator leaves: the page's own business
  engine_tries,  // the page's try, `tries`, or a step back or forward to the
                 // address, which the engine makes as it is
  shell_tries,   // a try, made by the shell as `tries` instead: a reload or a
                 // load of the address itself (the page's button) made any
                 // other way would add an entry, or load another address
};

PageNavigation page_navigation(std::string_view address, std::string_view target,
                               NavigationKind kind, RetryLoad tries);

// Whether a request of `method` may be sent again without the operator: a
// reload of a form's answer would send the form again (a take to air, say),
// so such an entry is loaded afresh by its address instead.
bool repeatable_unasked(std::string_view method);

}  // namespace shell
