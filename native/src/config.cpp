#include "config.hpp"

#include <string>
#include <string_view>

#include "assets.hpp"
#include "commands.hpp"
#include "product.hpp"

namespace orvane {

// Compile-time data: there is nothing to assemble at start, so no thread
// assembles it.
shell::Config build_config() {
  static constexpr std::string_view summary =
      "Aplicativo Orvane: a tela dos servidores Orvane (Playout, Ingest, GC, MAM) fora do "
      "navegador";
  shell::Config config;
  config.info = {
      .name = std::string(this_product.name),
      .version = ORVANE_VERSION,
      .identifier = std::string(this_product.identifier),
      .authors = "Orvane",
      .description = std::string(summary) + " (registro de decisão interno RD-001)",
      .summary = std::string(summary) + ".",
      .package_name = std::string(this_product.program),
      .colour = std::string(this_product.colour),
  };
  config.assets = embedded_assets;
  config.icon_resource_path = std::string(this_product.icon_resource_path);
  config.commands = declared_commands();
  // The default sets to the main window, and the program's commands to every
  // window, a page's own among them; both on the local origin alone.
  config.grants = {
      {
          .permission_sets = {"core:app:default", "core:event:default", "core:image:default",
                              "core:menu:default", "core:path:default", "core:resources:default",
                              "core:tray:default", "core:webview:default", "core:window:default"},
          .windows = {"principal"},
          .webviews = {},
          .local_only = true,
      },
      {
          .permission_sets = {commands_set},
          .windows = {"*"},
          .webviews = {},
          .local_only = true,
      }};
  return config;
}

}  // namespace orvane
