#pragma once
// The page operations the shell itself offers and the default sets that hold
// them. Each is named here once; the backend carries them out by kind.
#include <span>
#include <string>
#include <string_view>

#include "shell/config.hpp"
#include "shell/result.hpp"

namespace shell {

enum class PageOperationKind {
  app_name,
  app_version,
  app_identifier,
  window_title,
  window_inner_size,
  window_is_maximized,
  window_toggle_maximize,
};
struct PageOperation {
  std::string_view name;            // what a page passes to invoke()
  std::string_view permission_set;  // the default set that grants it; empty: none
  PageOperationKind kind;
};
std::span<const PageOperation> page_operations();
const PageOperation* find_page_operation(std::string_view name);
bool is_page_operation(std::string_view name);

// The shell's default sets, by name. A set may hold none of this shell's
// operations: the grant may still name it, and grants nothing by it.
std::span<const std::string_view> permission_sets();
}  // namespace shell
