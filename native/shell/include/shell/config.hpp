#pragma once
// The application's build configuration: compiled-in data handed to the
// shell once at start and never changed afterwards.
#include <string>
#include <vector>

#include "shell/assets.hpp"

namespace shell {

struct AppInfo {
  std::string name;        // display name
  std::string version;     // semantic version
  std::string identifier;  // reverse-domain; names the data directories
  std::string authors;
  std::string description;   // package information, internal references included
  std::string summary;       // what the About window tells the operator of it
  std::string package_name;  // the executable's name
  std::string colour;        // the product's, as "#rrggbb": the shell's own pages take it
};

// One of the program's commands and the set that grants it: a set of the
// program's own, named beside the shell's default sets. A command that no
// grant reaches is refused, as is a name that nothing declares.
struct CommandDeclaration {
  std::string name;
  std::string permission_set;
};

// One grant of the permission table: named sets of page operations and
// commands given to windows whose label matches one of `windows`, web views
// matching `webviews` (none: every web view of such a window), on the local
// origin only when `local_only` (remote addresses are not supported at all).
struct PermissionGrant {
  std::vector<std::string> permission_sets;
  std::vector<std::string> windows;
  std::vector<std::string> webviews;
  bool local_only = true;
};

struct Config {
  AppInfo info;
  AssetTable assets;
  // The GResource path that holds the window icon, named by the identifier,
  // in hicolor layout ("16x16/apps/<identifier>.png" and so on). Windows
  // takes the icon from the executable's resources instead.
  std::string icon_resource_path;
  std::vector<CommandDeclaration> commands;
  std::vector<PermissionGrant> grants;
};

}  // namespace shell
