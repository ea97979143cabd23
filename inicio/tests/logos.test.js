// The logo files: their PNG format, and the layout of the artwork read back
// from the decoded pixels.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { abrirPagina, montarAmbiente } from './apoio.js';

let amb;
let pagina;
before(async () => {
  amb = await montarAmbiente();
  pagina = await abrirPagina(amb, { produto: 'pendente' });
});
after(async () => {
  await pagina.fechar();
  await amb.fechar();
});

const LOGOS = [
  { chave: 'playout', largura: 620, cor: [0x22, 0xa6, 0x4d] },
  { chave: 'ingest', largura: 596, cor: [0xd8, 0x3c, 0x41] },
  { chave: 'gc', largura: 580, cor: [0xd9, 0x8c, 0x1a] },
  // Only the MAM build embeds its logo: the page here gets the file itself.
  { chave: 'mam', largura: 600, cor: [0x2f, 0x6f, 0xd0], arquivo: true },
];

function cabecalhoPng(bytes) {
  assert.deepEqual([...bytes.subarray(0, 8)], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  assert.equal(bytes.toString('latin1', 12, 16), 'IHDR');
  return {
    largura: bytes.readUInt32BE(16),
    altura: bytes.readUInt32BE(20),
    bits: bytes[24],
    tipoDeCor: bytes[25],
    entrelacado: bytes[28],
  };
}

// Summarises the decoded image: the opaque pixels of the accent and of the
// light wordmark on each side of the rule, the rule's columns, and whether
// the border is fully transparent.
function lerArte({ src, cor }) {
  return new Promise((ok, falha) => {
    const img = new Image();
    img.onerror = () => falha(new Error(`${src} did not decode`));
    img.onload = () => {
      const { naturalWidth: w, naturalHeight: h } = img;
      const canvas = document.createElement('canvas');
      canvas.width = w;
      canvas.height = h;
      const ctx = canvas.getContext('2d');
      ctx.drawImage(img, 0, 0);
      const d = ctx.getImageData(0, 0, w, h).data;
      const px = (x, y) => d.subarray((y * w + x) * 4, (y * w + x) * 4 + 4);
      const perto = (p, rgb) => p[3] === 255 && rgb.every((v, i) => Math.abs(p[i] - v) <= 6);
      const coluna = Array.from({ length: w }, (_, x) => {
        let n = 0;
        for (let y = 0; y < h; y++) if (px(x, y)[3] > 0) n++;
        return n;
      });
      let borda = 0;
      for (let x = 0; x < w; x++) borda += px(x, 0)[3] + px(x, h - 1)[3];
      for (let y = 0; y < h; y++) borda += px(0, y)[3] + px(w - 1, y)[3];
      // The rule: a narrow run of tall columns with empty columns each side.
      const regras = [];
      for (let x = 10; x < w - 10; x++) {
        if (coluna[x] < 120 || coluna[x - 1] >= 120) continue;
        let fim = x;
        while (coluna[fim + 1] >= 120) fim++;
        const vazio = (a, b) => coluna.slice(a, b).every((n) => n === 0);
        if (fim - x < 4 && vazio(x - 10, x) && vazio(fim + 1, fim + 11)) regras.push([x, fim]);
      }
      const contar = (x0, x1, rgb) => {
        let n = 0;
        for (let y = 0; y < h; y++) for (let x = x0; x < x1; x++) if (perto(px(x, y), rgb)) n++;
        return n;
      };
      const claro = [0xe6, 0xe9, 0xee];
      const [r0, r1] = regras[0] ?? [w, w];
      ok({
        borda,
        regras: regras.length,
        corAntes: contar(0, r0, cor),
        claroAntes: contar(0, r0, claro),
        corDepois: contar(r1 + 1, w, cor),
        claroDepois: contar(r1 + 1, w, claro),
      });
    };
    img.src = src;
  });
}

describe('logos', () => {
  for (const logo of LOGOS) {
    test(`logo-${logo.chave}.png`, async () => {
      const arquivo = new URL(`../marcas/logo-${logo.chave}.png`, import.meta.url);
      const bytes = await readFile(arquivo);
      assert.deepEqual(cabecalhoPng(bytes), {
        largura: logo.largura, altura: 300, bits: 8, tipoDeCor: 6, entrelacado: 0,
      });
      const src = logo.arquivo ? `data:image/png;base64,${bytes.toString('base64')}` : `marcas/logo-${logo.chave}.png`;
      const arte = await pagina.pagina.evaluate(lerArte, { src, cor: logo.cor });
      assert.equal(arte.borda, 0, 'transparent all around');
      assert.equal(arte.regras, 1, 'one thin vertical rule');
      // Left of the rule: the symbol, in the accent only. Right of it: the
      // light wordmark and the product's name in the accent.
      assert.ok(arte.corAntes > 4000, `symbol pixels: ${arte.corAntes}`);
      assert.equal(arte.claroAntes, 0);
      assert.ok(arte.claroDepois > 2000, `wordmark pixels: ${arte.claroDepois}`);
      assert.ok(arte.corDepois > 2000, `product name pixels: ${arte.corDepois}`);
    });
  }
});
