#include "win32_data_directory.hpp"

#include <windows.h>
// After windows.h, which they need.
#include <knownfolders.h>
#include <shlobj.h>

#include "win32_handles.hpp"
#include "win32_text.hpp"

namespace shell::win32 {

std::string data_directory(std::string_view identifier) {
  PWSTR path = nullptr;
  const HRESULT found =
      SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_DEFAULT, nullptr, &path);
  // The folder's text is the caller's to free, found or not.
  const TaskMemory owned(path);
  if (FAILED(found) || !path) return {};
  return narrow(path) + "\\" + std::string(identifier);
}

}  // namespace shell::win32
