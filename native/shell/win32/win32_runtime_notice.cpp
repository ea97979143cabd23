#include "win32_runtime_notice.hpp"

#include <windows.h>

#include "win32_text.hpp"

namespace shell::win32 {

std::string runtime_missing_text(std::string_view product) {
  const std::string name(product);
  return "O " + name +
         " precisa do Microsoft Edge WebView2 Runtime, que não está instalado neste "
         "computador.\n\nInstale o WebView2 Runtime (Evergreen), que a Microsoft oferece "
         "gratuitamente em https://developer.microsoft.com/microsoft-edge/webview2/, e "
         "abra o " +
         name + " de novo.";
}

void tell_runtime_missing(std::string_view product) {
  // A message box needs no common controls of a given version: it shows
  // also where the manifest was not read.
  MessageBoxW(nullptr, wide(runtime_missing_text(product)).c_str(), wide(product).c_str(),
              MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

}  // namespace shell::win32
