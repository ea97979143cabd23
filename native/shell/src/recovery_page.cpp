/*
 * Turns a reason for failure, an address, a detail text, a delay and a colour into one finished
 * HTML page. The reason picks a fixed title and explanation, which render_recovery_page escapes
 * along with the page's own values before fill puts them into the template. fill inserts values
 * exactly as given, so whatever enters the markup must be escaped or checked beforehand.
 * recovery_title reads the same table, so its title matches the page's.
 */
#include "shell/recovery_page.hpp"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <utility>

#include "recovery_page_html.hpp"

namespace shell {

namespace {

// Both views point at string literals, so recovery_title can return one after its Texts is gone.
struct Texts {
  std::string_view title;
  std::string_view explanation;
};

Texts texts(RecoveryReason reason) {
  switch (reason) {
    case RecoveryReason::stopped:
      return {"A tela parou de funcionar",
              "A tela deste servidor fechou ou travou várias vezes seguidas. O aplicativo abre a "
              "tela de novo sozinho, com pausas cada vez maiores."};
    case RecoveryReason::other_site:
      return {"Endereço sem resposta",
              "Este endereço não respondeu. Ele não é o servidor desta janela. O aplicativo tenta "
              "de novo sozinho, com pausas cada vez maiores, e volta para a página assim que ele "
              "responder."};
    case RecoveryReason::led_away:
      return {"A tela não pôde ser aberta",
              "O servidor mandou a janela para um endereço que ela não abre. O aplicativo tenta "
              "de novo sozinho, com pausas cada vez maiores."};
    // Leaves the switch for the return below, which also serves a value outside the enumeration.
    case RecoveryReason::unreachable:
      break;
  }
  return {"Servidor fora do ar",
          "Não foi possível abrir a tela deste servidor. Ele pode estar desligado, reiniciando ou "
          "sem rede. O aplicativo volta para a tela sozinho assim que o servidor responder."};
}

using Marks = std::initializer_list<std::pair<std::string_view, std::string>>;

// One pass over the template, so a value that happens to hold a mark is
// never expanded itself.
std::string fill(std::string_view tpl, Marks marks) {
  std::string out;
  out.reserve(tpl.size() + 1024);
  std::size_t at = 0;
  for (auto open = tpl.find('@'); open != std::string_view::npos; open = tpl.find('@', at)) {
    const auto close = tpl.find('@', open + 1);
    // A lone "@" opens nothing; the rest is copied as it stands after the loop.
    if (close == std::string_view::npos) break;
    const auto name = tpl.substr(open + 1, close - open - 1);
    const auto mark =
        std::find_if(marks.begin(), marks.end(), [&](const auto& m) { return m.first == name; });
    // An unknown name keeps its text, and the search resumes just after its first "@", since its
    // second may open a real mark: "@x@COR@" gives "@x" and then the colour.
    if (mark == marks.end()) {
      out += tpl.substr(at, open + 1 - at);
      at = open + 1;
      continue;
    }
    out += tpl.substr(at, open - at);
    out += mark->second;
    at = close + 1;
  }
  out += tpl.substr(at);
  return out;
}

}  // namespace

std::string_view recovery_title(RecoveryReason reason) { return texts(reason).title; }

// Covers both kinds of quote, so the result also fits a quoted attribute. Escaping twice would
// show: "<" becomes "&lt;", then "&amp;lt;".
std::string escape_html(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

namespace {

// The colour enters the style sheet unescaped, so only "#" and six hex digits pass: "#1a2B3c"
// does, "#fff" and "red" give way to the default. The size test comes first because front() needs
// a character.
bool is_css_colour(std::string_view colour) {
  return colour.size() == 7 && colour.front() == '#' &&
         std::all_of(colour.begin() + 1, colour.end(),
                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

std::string render_recovery_page(const RecoveryPage& page, std::string_view colour) {
  const Texts t = texts(page.reason);
  const std::string address = escape_html(page.address);
  // A negative delay is shown as 0.
  return fill(recovery_page_html,
              {
                  {"TITULO", escape_html(t.title)},
                  {"EXPLICACAO", escape_html(t.explanation)},
                  {"ENDERECO", address},
                  {"DESTINO", address},
                  {"DETALHE", escape_html(page.detail)},
                  {"SEGUNDOS", std::to_string(std::max(page.seconds_to_retry, 0))},
                  {"COR", std::string(is_css_colour(colour) ? colour : recovery_default_colour)},
              });
}

}  // namespace shell
