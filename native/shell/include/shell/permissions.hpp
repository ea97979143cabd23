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

// Fails, naming it, on a set that is neither one of the shell's nor one that
// a command declares, so that a misspelt name stops the start instead of
// dropping a grant unseen; and on a command that takes the name of one of the
// shell's page operations, which a grant of the command would open.
Status check_grants(const std::vector<PermissionGrant>& grants,
                    const std::vector<CommandDeclaration>& commands);

struct Caller {
  std::string window_label;
  std::string webview_label;
  std::string page_address;
};

enum class Decision {
  allowed,
  refused,
  // A local page named neither a page operation nor a declared command: it is
  // told that there is none, and nothing runs. A remote page is refused
  // whatever it names.
  undeclared,
};

// Deny by default: a call is allowed only by a grant of a set that holds it,
// for a page operation and a command of the program alike.
class Permissions {
 public:
  Permissions(const std::vector<PermissionGrant>& grants,
              const std::vector<CommandDeclaration>& commands);

  Decision decide(std::string_view operation, const Caller& caller) const;

 private:
  struct Entry {
    std::string operation;
    std::vector<std::string> windows;
    std::vector<std::string> webviews;
    bool local_only;
  };
  std::vector<Entry> entries_;
  std::vector<std::string> commands_;
};

}  // namespace shell
