/*
 * Chooses how a failed page is loaded again from the history around it, and sorts navigations into
 * repeated tries and moves elsewhere. retry_load makes the choice, and page_navigation takes such
 * a choice as tries to recognise the navigation it causes.
 */
#include "shell/recovery_history.hpp"

#include "shell/local_origin.hpp"

namespace shell {

namespace {

NavigationKind navigation_of(RetryLoad load) {
  switch (load) {
    case RetryLoad::reload:
      return NavigationKind::reload;
    case RetryLoad::go_back:
      return NavigationKind::back_forward;
    case RetryLoad::load_address:
      break;
  }
  return NavigationKind::other;
}

}  // namespace

std::string recovery_page_uri(std::string_view address) {
  return is_local(address) ? "about:blank" : std::string(address);
}

RetryLoad retry_load(std::string_view address, std::string_view entry, std::string_view previous) {
  if (address.empty()) return RetryLoad::load_address;
  // The previous entry is tested first, so going back wins over a reload when both entries hold
  // the address.
  if (previous == address) return RetryLoad::go_back;
  return entry == address ? RetryLoad::reload : RetryLoad::load_address;
}

PageNavigation page_navigation(std::string_view address, std::string_view target,
                               NavigationKind kind, RetryLoad tries) {
  // An empty address matches no target, not even an empty one.
  const bool to_address = !address.empty() && target == address;
  // Going back or forward adds no entry, whichever the page's own tries.
  if (to_address && (kind == NavigationKind::back_forward || kind == navigation_of(tries)))
    return PageNavigation::engine_tries;
  // A reload that gets this far counts as the shell's try whatever its target is.
  if (kind == NavigationKind::reload || to_address) return PageNavigation::shell_tries;
  return PageNavigation::elsewhere;
}

bool repeatable_unasked(std::string_view method) { return method == "GET" || method == "HEAD"; }

}  // namespace shell
