#pragma once
// The per-user data directory: the identifier inside the user's local
// application-data folder.
#include <string>
#include <string_view>

namespace shell::win32 {

// Empty when the system names no such folder: the engine then keeps its own.
std::string data_directory(std::string_view identifier);

}  // namespace shell::win32
