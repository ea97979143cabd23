#include "shell/page_operations.hpp"

#include <algorithm>
#include <array>

namespace shell {

namespace {

using Kind = PageOperationKind;

// What the shell lets a page ask of it: read what the application and its
// window are, and toggle the window's maximisation. Nothing that retitles,
// resizes, moves, hides or closes a window is offered, so no grant can give
// a page the window away from the operator.
constexpr std::array operations{
    PageOperation{"core:app:name", "core:app:default", Kind::app_name},
    PageOperation{"core:app:version", "core:app:default", Kind::app_version},
    PageOperation{"core:app:identifier", "core:app:default", Kind::app_identifier},
    PageOperation{"core:window:title", "core:window:default", Kind::window_title},
    PageOperation{"core:window:inner_size", "core:window:default", Kind::window_inner_size},
    PageOperation{"core:window:is_maximized", "core:window:default", Kind::window_is_maximized},
    PageOperation{"core:window:toggle_maximize", "core:window:default",
                  Kind::window_toggle_maximize},
};

// The default sets a grant may name. This shell offers pages no event,
// image, menu, path, resource, tray or web-view operation, so those sets
// hold nothing here.
constexpr std::array<std::string_view, 9> sets{
    "core:app:default",  "core:event:default",   "core:image:default",
    "core:menu:default", "core:path:default",    "core:resources:default",
    "core:tray:default", "core:webview:default", "core:window:default",
};

}  // namespace

std::span<const PageOperation> page_operations() { return operations; }

const PageOperation* find_page_operation(std::string_view name) {
  const auto found = std::find_if(operations.begin(), operations.end(),
                                  [&](const PageOperation& op) { return op.name == name; });
  return found == operations.end() ? nullptr : &*found;
}

bool is_page_operation(std::string_view name) { return find_page_operation(name) != nullptr; }

std::span<const std::string_view> permission_sets() { return sets; }

}  // namespace shell
