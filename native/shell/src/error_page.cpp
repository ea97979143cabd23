/*
 * Builds a complete, self-contained HTML page saying that an address could not be opened; its
 * styles are inline, so it loads nothing else.
 */
#include "shell/error_page.hpp"

#include "shell/behaviour_texts.hpp"
#include "shell/recovery_page.hpp"

namespace shell {

std::string render_error_page(std::string_view address) {
  const std::string title(error_page_title);
  // The title goes in twice without escaping, so error_page_title must be valid as HTML text. The
  // address can hold markup characters, so its sentence passes through escape_html once it is
  // composed.
  return "<!doctype html>\n<html lang=\"pt-BR\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
         title +
         "</title>\n<style>\n"
         "body { margin: 0; min-height: 100vh; display: flex; align-items: center; "
         "justify-content: center; background: #0f1114; color: #e6e9ee; "
         "font-family: sans-serif; }\n"
         "main { width: min(720px, calc(100% - 48px)); padding: 28px; background: #171a1f; "
         "border: 1px solid #2b313a; border-radius: 14px; }\n"
         "h1 { margin: 0 0 16px; font-size: 26px; }\n"
         "p { margin: 0; font-size: 17px; line-height: 1.45; overflow-wrap: anywhere; }\n"
         "</style>\n</head>\n<body>\n<main>\n<h1>" +
         title + "</h1>\n<p id=\"explicacao\">" + escape_html(unopened_address_text(address)) +
         "</p>\n</main>\n</body>\n</html>\n";
}

}  // namespace shell
