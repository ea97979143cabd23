#pragma once
// Which page may call which operation through the bridge.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shell/config.hpp"
#include "shell/page_operations.hpp"
#include "shell/result.hpp"

namespace shell {

// Fails, naming it, on a set that is not one of the shell's, so that a
// misspelt name stops the start instead of dropping a grant unseen.
Status check_grants(const std::vector<PermissionGrant>& grants);

struct Caller {
  std::string window_label;
  std::string webview_label;
  std::string page_address;
};

enum class Decision { allowed, refused };

class Permissions {
 public:
  explicit Permissions(const std::vector<PermissionGrant>& grants);

  // Any name that is not one of the shell's page operations is taken for a
  // command of the program: allowed from a local page without consulting the
  // table, and from no other page.

  Decision decide(std::string_view operation, const Caller& caller) const;

 private:
  struct Entry {
    std::string operation;
    std::vector<std::string> windows;
    std::vector<std::string> webviews;
    bool local_only;
  };
  std::vector<Entry> entries_;
};

}  // namespace shell
