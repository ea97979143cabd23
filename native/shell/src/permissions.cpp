#include "shell/permissions.hpp"

#include <algorithm>
#include <array>

namespace shell {

namespace {

// What the shell lets a page ask of it. Operations that change a window
// belong to no default set, so no default grant reaches them.
constexpr std::array operations{
    PageOperation{"core:app:name", "core:app:default"},
    PageOperation{"core:app:version", "core:app:default"},
    PageOperation{"core:app:identifier", "core:app:default"},
    PageOperation{"core:window:title", "core:window:default"},
    PageOperation{"core:window:inner_size", "core:window:default"},
    PageOperation{"core:window:is_maximized", "core:window:default"},
    PageOperation{"core:window:toggle_maximize", "core:window:default"},
    PageOperation{"core:window:set_title", ""},
    PageOperation{"core:window:set_size", ""},
    PageOperation{"core:window:close", ""},
};

// Glob with "*" for any run of characters; everything else literal.
bool matches(std::string_view pattern, std::string_view text) {
  if (pattern.empty()) return text.empty();
  if (pattern.front() == '*') {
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

std::span<const PageOperation> page_operations() { return operations; }

bool is_page_operation(std::string_view name) {
  return std::any_of(operations.begin(), operations.end(),
                     [&](const PageOperation& op) { return op.name == name; });
}

Permissions::Permissions(std::vector<PermissionGrant> grants, Origin local_origin)
    : local_origin_(std::move(local_origin)) {
  for (const auto& grant : grants)
    for (const auto& set : grant.permission_sets)
      for (const auto& op : operations)
        if (op.permission_set == set)
          entries_.push_back({std::string(op.name), grant.windows, grant.webviews, grant.local_only});
}

bool Permissions::is_local(std::string_view page_address) const {
  const auto url = Url::parse(page_address);
  return url && local_origin_.contains(*url);
}

Decision Permissions::decide(std::string_view operation, const Caller& caller) const {
  const bool local = is_local(caller.page_address);
  if (!is_page_operation(operation)) return local ? Decision::allowed : Decision::refused;

  for (const auto& entry : entries_) {
    if (entry.operation != operation) continue;
    if (!any_matches(entry.windows, caller.window_label)) continue;
    if (!entry.webviews.empty() && !any_matches(entry.webviews, caller.webview_label)) continue;
    if (entry.local_only && !local) continue;
    return Decision::allowed;
  }
  return Decision::refused;
}

}  // namespace shell
