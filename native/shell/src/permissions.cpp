/*
 * Decides which operations a page may call. check_grants() tests the configuration, the
 * constructor flattens grants into one entry per operation, and decide() looks for an entry that
 * fits the caller. Page operations and application commands share one set of names.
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
    // The star may take nothing or the whole text, so the loop includes text.size(). "main-*"
    // therefore matches both "main-" and "main-2".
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

Status check_grants(const std::vector<PermissionGrant>& grants,
                    const std::vector<CommandDeclaration>& commands) {
  // Entries are found by name alone, so a command named like a page operation would also receive
  // that operation's grants.
  for (const auto& command : commands)
    if (is_page_operation(command.name))
      return Error{"o comando \"" + command.name + "\" tem o nome de uma operação das páginas"};
  const auto declares = [&](const std::string& set) {
    return std::any_of(commands.begin(), commands.end(),
                       [&](const CommandDeclaration& c) { return c.permission_set == set; });
  };
  // A set exists if the shell lists it, even with no operations in it, or if a command declares
  // it.
  const auto shell_sets = permission_sets();
  for (const auto& grant : grants)
    for (const auto& set : grant.permission_sets)
      if (std::find(shell_sets.begin(), shell_sets.end(), set) == shell_sets.end() &&
          !declares(set))
        return Error{"o conjunto de permissões \"" + set + "\" não existe"};
  return ok();
}

// A set that matches nothing adds no entry and raises no error here; check_grants() is what
// reports it.
Permissions::Permissions(const std::vector<PermissionGrant>& grants,
                         const std::vector<CommandDeclaration>& commands) {
  for (const auto& command : commands) commands_.push_back(command.name);
  for (const auto& grant : grants)
    for (const auto& set : grant.permission_sets) {
      const auto grant_to = [&](std::string_view name) {
        entries_.push_back({std::string(name), grant.windows, grant.webviews, grant.local_only});
      };
      for (const auto& op : page_operations())
        if (op.permission_set == set) grant_to(op.name);
      for (const auto& command : commands)
        if (command.permission_set == set) grant_to(command.name);
    }
}

Decision Permissions::decide(std::string_view operation, const Caller& caller) const {
  const bool local = is_local(caller.page_address);
  const bool declared = is_page_operation(operation) ||
                        std::find(commands_.begin(), commands_.end(), operation) != commands_.end();
  // Only a local page learns that a name does not exist. Other pages get the same refusal as for a
  // forbidden one.
  if (!declared) return local ? Decision::undeclared : Decision::refused;

  // One entry must meet all the conditions by itself; two grants that each fit in part do not add
  // up.
  for (const auto& entry : entries_) {
    if (entry.operation != operation) continue;
    if (!any_matches(entry.windows, caller.window_label)) continue;
    // An empty webview list sets no limit, whereas an empty window list matches no window.
    if (!entry.webviews.empty() && !any_matches(entry.webviews, caller.webview_label)) continue;
    if (entry.local_only && !local) continue;
    return Decision::allowed;
  }
  return Decision::refused;
}

}  // namespace shell
