#pragma once
// The page the shell shows where the engine would show its own error page
// (an address it has nothing to show for, such as about:gpu), in pt-BR.
#include <string>
#include <string_view>

namespace shell {

inline constexpr std::string_view error_page_title = "Esta página não abre";

// The whole document; the address is escaped, never markup.
std::string render_error_page(std::string_view address);

}  // namespace shell
