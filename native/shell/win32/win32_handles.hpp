/*
 * Ties each kind of Win32 handle to the function that releases it, so a handle goes when its owner
 * does unless release() passes it on.
 */
#pragma once
// Owners of the Win32 handles the backend makes.
#include <windows.h>
// After windows.h: CoTaskMemFree.
#include <objbase.h>

#include <memory>
#include <type_traits>

namespace shell::win32 {

template <class Handle, auto release>
struct Releaser {
  void operator()(Handle handle) const {
    if (handle) release(handle);
  }
};
// unique_ptr adds the pointer itself, so the handle's own is stripped first and get() yields
// Handle again.
template <class Handle, auto release>
using Owned = std::unique_ptr<std::remove_pointer_t<Handle>, Releaser<Handle, release>>;

using WindowPtr = Owned<HWND, DestroyWindow>;
using MenuPtr = Owned<HMENU, DestroyMenu>;
using AcceleratorsPtr = Owned<HACCEL, DestroyAcceleratorTable>;
using IconPtr = Owned<HICON, DestroyIcon>;
using TaskMemory = Owned<wchar_t*, CoTaskMemFree>;

}  // namespace shell::win32
