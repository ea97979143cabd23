/*
 * Loads the icon at the system's size for its kind, then inspects its bitmaps to tell a colour
 * icon from a monochrome one.
 */
#include "win32_icon.hpp"

namespace shell::win32 {

IconPtr application_icon(bool small) {
  const auto metric = [](int index) {
    const int size = GetSystemMetrics(index);
    // A failed metric is 0, which LoadImageW would take as the resource's own size.
    return size < 1 ? 32 : size;
  };
  const int width = metric(small ? SM_CXSMICON : SM_CXICON);
  const int height = metric(small ? SM_CYSMICON : SM_CYICON);
  IconPtr icon(static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr),
                                             MAKEINTRESOURCEW(application_icon_id), IMAGE_ICON,
                                             width, height, LR_DEFAULTCOLOR)));
  if (!icon) return nullptr;
  ICONINFO info{};
  if (!GetIconInfo(icon.get(), &info)) return nullptr;
  const bool coloured = info.hbmColor != nullptr;
  // GetIconInfo makes new bitmaps that the caller must delete, whichever icon is returned.
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  return coloured ? std::move(icon) : nullptr;
}

}  // namespace shell::win32
