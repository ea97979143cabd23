#pragma once
// The shell's text is UTF-8; Win32's is UTF-16. They meet here alone.
#include <string>
#include <string_view>

namespace shell::win32 {

std::wstring wide(std::string_view utf8);
std::string narrow(std::wstring_view utf16);

}  // namespace shell::win32
