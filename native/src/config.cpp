#include "config.hpp"

#include <string>
#include <string_view>

#include "assets.hpp"

namespace orvane {

// Compile-time data: there is nothing to assemble at start, so no thread
// assembles it.
shell::Config build_config() {
  static constexpr std::string_view summary =
      "Aplicativo Orvane: a tela dos servidores Orvane (Playout, Ingest, GC, MAM) fora do "
      "navegador";
  shell::Config config;
  config.info = {
      .name = "Orvane Playout",
      .version = ORVANE_VERSION,
      .identifier = "br.com.orvane.playout",
      .authors = "Orvane",
      .description = std::string(summary) + " (registro de decisão interno RD-001)",
      .summary = std::string(summary) + ".",
      .package_name = "orvane",
      .colour = "#22a64d",
  };
  config.assets = embedded_assets;
  config.icon_resource_path = "/br/com/orvane/playout/icons";
  // The only grant: the default sets, to the main window, on the local origin.
  config.grants = {{
      .permission_sets = {"core:app:default", "core:event:default", "core:image:default",
                          "core:menu:default", "core:path:default", "core:resources:default",
                          "core:tray:default", "core:webview:default", "core:window:default"},
      .windows = {"principal"},
      .webviews = {},
      .local_only = true,
  }};
  return config;
}

}  // namespace orvane
