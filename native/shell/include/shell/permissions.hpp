#pragma once
// Which page may call which operation through the bridge.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shell/config.hpp"
#include "shell/url.hpp"

namespace shell {

// The page operations the shell itself offers, by name, and the default sets
// that hold them.
struct PageOperation {
  std::string_view name;         // what a page passes to invoke()
  std::string_view permission_set;  // the default set that grants it; empty: none
};
std::span<const PageOperation> page_operations();
bool is_page_operation(std::string_view name);

struct Caller {
  std::string window_label;
  std::string webview_label;
  std::string page_address;
};

enum class Decision { allowed, refused };

class Permissions {
public:
  Permissions(std::vector<PermissionGrant> grants, Origin local_origin);

  // Any name that is not one of the shell's page operations is taken for a
  // command of the program: allowed from a local page without consulting the
  // table, and from no other page.

  Decision decide(std::string_view operation, const Caller& caller) const;
  bool is_local(std::string_view page_address) const;

private:
  struct Entry {
    std::string operation;
    std::vector<std::string> windows;
    std::vector<std::string> webviews;
    bool local_only;
  };
  std::vector<Entry> entries_;
  Origin local_origin_;
};

}  // namespace shell
