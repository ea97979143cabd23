/*
 * Decides whether a page may run a named operation. The constructor flattens the grants into one
 * entry for each operation of each set they name, and decide looks for an entry that fits the
 * caller's window, web view and origin. An unknown set adds no entries there, so it is
 * check_grants that reports a misspelt name.
 */
#include "shell/permissions.hpp"

#include <algorithm>
#include <array>

#include "shell/local_origin.hpp"

namespace shell {

namespace {

// Glob with "*" for any run of characters; everything else literal.
bool matches(std::string_view pattern, std::string_view text) {
  if (pattern.empty()) return text.empty();
  if (pattern.front() == '*') {
    // The star tries every length from nothing to the whole rest, so "main*" matches both "main"
    // and "main-2".
    for (std::size_t skip = 0; skip <= text.size(); ++skip)
      if (matches(pattern.substr(1), text.substr(skip))) return true;
    return false;
  }
  return !text.empty() && pattern.front() == text.front() &&
         matches(pattern.substr(1), text.substr(1));
}

bool any_matches(const std::vector<std::string>& patterns, std::string_view text) {
  return std::any_of(patterns.begin(), patterns.end(),
                     [&](const std::string& p) { return matches(p, text); });
}

}  // namespace

Status check_grants(const std::vector<PermissionGrant>& grants) {
  for (const auto& grant : grants)
    for (const auto& set : grant.permission_sets)
      if (const auto known = permission_sets();
          std::find(known.begin(), known.end(), set) == known.end())
        return Error{"o conjunto de permissões \"" + set + "\" não existe"};
  return ok();
}

Permissions::Permissions(const std::vector<PermissionGrant>& grants) {
  for (const auto& grant : grants)
    for (const auto& set : grant.permission_sets)
      for (const auto& op : page_operations())
        if (op.permission_set == set)
          entries_.push_back(
              {std::string(op.name), grant.windows, grant.webviews, grant.local_only});
}

Decision Permissions::decide(std::string_view operation, const Caller& caller) const {
  const bool local = is_local(caller.page_address);
  // Grants do not govern a name outside the page operations: a local page may use it, another may
  // not.
  if (!is_page_operation(operation)) return local ? Decision::allowed : Decision::refused;

  for (const auto& entry : entries_) {
    if (entry.operation != operation) continue;
    if (!any_matches(entry.windows, caller.window_label)) continue;
    // An empty webviews list stands for every web view, whereas an empty windows list matches no
    // window.
    if (!entry.webviews.empty() && !any_matches(entry.webviews, caller.webview_label)) continue;
    if (entry.local_only && !local) continue;
    return Decision::allowed;
  }
  return Decision::refused;
}

}  // namespace shell
