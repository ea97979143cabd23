/*
 * Holds the whole recovery page as one compile-time string, with its style and script inline. The
 * marks stand in text, in attributes and in the style sheet, so a value has to suit each place its
 * mark appears. Once loaded, the script counts the filled-in seconds down and rewrites the last
 * line each second, while the link leads to the address at once.
 */
#pragma once
// The recovery page, in the look of the start page. "@NAME@" marks are
// replaced by escaped text; the page needs nothing from the network.
#include <string_view>

namespace shell {

// A mark may appear more than once, as TITULO and SEGUNDOS do. The detail paragraph must hold
// nothing but its mark: even a space around it would stop ":empty" from hiding the paragraph when
// there is no detail. The script reads its start from data-segundos, so that attribute must stay a
// plain number. From 3 it shows 2, then 1, and at the third tick changes the text and stops its
// timer.
inline constexpr std::string_view recovery_page_html = R"HTML(<!doctype html>
<html lang="pt-BR">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>@TITULO@</title>
<style>
html { margin: 0; height: 100%; background: #0f1114; }
body {
  margin: 0;
  min-height: 100%;
  display: flex;
  align-items: center;
  justify-content: center;
  background: radial-gradient(circle at 50% 25%, #1e2430, #0f1114);
  color: #e6e9ee;
  font-family: -apple-system, BlinkMacSystemFont, "Segoe UI", Roboto, sans-serif;
}
main {
  box-sizing: border-box;
  width: min(720px, calc(100% - 48px));
  display: flex;
  flex-direction: column;
  gap: 16px;
  padding: 28px;
  background: #171a1f;
  border: 1px solid #2b313a;
  border-radius: 14px;
  box-shadow: 0 20px 60px rgba(0, 0, 0, 0.45);
}
.selo { width: 14px; height: 14px; border-radius: 50%; background: #d83c41; }
h1 { margin: 0; font-size: 26px; }
p { margin: 0; font-size: 17px; line-height: 1.45; }
.endereco { font-size: 20px; font-weight: 700; overflow-wrap: anywhere; }
.fraco { color: #8a93a0; }
.detalhe { font-size: 13px; overflow-wrap: anywhere; }
.detalhe:empty { display: none; }
.agora {
  display: flex;
  align-items: center;
  justify-content: center;
  height: 60px;
  font-size: 19px;
  font-weight: 800;
  letter-spacing: 1px;
  color: #fff;
  background: @COR@;
  border-radius: 10px;
  text-decoration: none;
}
.agora:focus-visible { outline: 2px solid #e6e9ee; outline-offset: 2px; }
</style>
</head>
<body>
<main>
  <div class="selo"></div>
  <h1 id="titulo">@TITULO@</h1>
  <p id="endereco" class="endereco">@ENDERECO@</p>
  <p id="explicacao">@EXPLICACAO@</p>
  <p id="detalhe" class="detalhe fraco">@DETALHE@</p>
  <a id="agora" class="agora" href="@DESTINO@">TENTAR AGORA</a>
  <p id="proxima" class="fraco" data-segundos="@SEGUNDOS@">Nova tentativa automática em @SEGUNDOS@ s.</p>
</main>
<script>
'use strict';
// Only a display: the application itself makes the next try when it is due.
(() => {
  const linha = document.getElementById('proxima');
  let resta = Number(linha.dataset.segundos);
  const mostrar = () => {
    linha.textContent = resta > 0 ? `Nova tentativa automática em ${resta} s.` : 'Tentando de novo…';
  };
  const relogio = setInterval(() => {
    resta -= 1;
    mostrar();
    if (resta <= 0) clearInterval(relogio);
  }, 1000);
})();
</script>
</body>
</html>
)HTML";

}  // namespace shell
