// Takes the screenshot of the start page kept in docs/inicio.png: two saved
// servers and a typed address, in Debian's Chromium with the stand-in
// bridge. Run by hand:
//   node captura.js [output.png]
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { abrirPagina, montarAmbiente } from './apoio.js';

const raiz = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const saida = process.argv[2] ?? path.join(raiz, 'docs', 'inicio.png');

const amb = await montarAmbiente();
try {
  const p = await abrirPagina(amb, {
    tamanho: { width: 1600, height: 950 },
    lista: [
      { base: 'http://192.168.1.140:8080', papel: 'playout', apelido: 'Playout principal' },
      { base: 'http://192.168.1.141:8080', papel: 'playout', apelido: '' },
    ],
  });
  await p.produtoAplicado();
  // An address typed in, so that the main button shows the accent.
  await p.pagina.fill('#endereco', '192.168.1.142');
  await p.pagina.waitForFunction(() => [...document.images].every((i) => i.complete && i.naturalWidth));
  await p.pagina.screenshot({ path: saida });
  await p.fechar();
  console.log(saida);
} finally {
  await amb.fechar();
}
