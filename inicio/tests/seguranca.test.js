// Texts from the operator, from storage and from the native side show as
// text; none of them is ever parsed as markup.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { abrirPagina, montarAmbiente } from './apoio.js';

let amb;
before(async () => { amb = await montarAmbiente(); });
after(() => amb.fechar());

const MARCACAO = '<img src=x onerror="window.__injetado=1"><b>Estúdio</b> & "A"';

// What the page holds after the texts went in: nothing injected, and the
// texts read back unchanged.
const conferir = (p) => p.pagina.evaluate(() => ({
  injetado: window.__injetado ?? null,
  imagens: document.images.length,
  negritos: document.querySelectorAll('b b, #msg b, #msg img').length,
  nomes: [...document.querySelectorAll('.servidor b')].map((b) => b.textContent),
  titulos: [...document.querySelectorAll('.servidor')].map((r) => r.title),
  conectando: document.getElementById('conectando-nome').textContent,
  conectandoFilhos: document.getElementById('conectando-nome').children.length,
  msg: document.getElementById('msg').textContent,
}));

describe('text safety', () => {
  test('a nickname and a base with markup, from storage, in the row and the connecting view', async () => {
    const base = 'http://127.0.0.1:9/"><img src=x onerror="window.__injetado=2">';
    const p = await abrirPagina(amb, {
      lista: [{ base, papel: 'playout', apelido: MARCACAO }],
      ultimo: base,
      testes: { [base]: { erro: '<img src=x onerror="window.__injetado=3">falhou' } },
    });
    await p.pagina.waitForSelector('.msg');
    assert.deepEqual(await conferir(p), {
      injetado: null,
      imagens: 2,
      negritos: 0,
      nomes: [MARCACAO],
      titulos: [base],
      conectando: MARCACAO,
      conectandoFilhos: 0,
      msg: `${MARCACAO}: <img src=x onerror="window.__injetado=3">falhou`,
    });
    await p.fechar();
  });

  test('a typed nickname with markup is stored and shown as typed', async () => {
    const s = amb.servidor;
    const p = await abrirPagina(amb, {
      testes: { 'srv.local': { ok: { base: s, papel: 'playout' } }, [s]: 'pendente' },
    });
    await p.produtoAplicado();
    await p.pagina.fill('#apelido', MARCACAO);
    await p.pagina.fill('#endereco', 'srv.local');
    await p.pagina.press('#endereco', 'Enter');
    await p.esperarChamadas(3);
    assert.deepEqual(await conferir(p), {
      injetado: null, imagens: 2, negritos: 0, nomes: [], titulos: [],
      conectando: MARCACAO, conectandoFilhos: 0, msg: '',
    });
    assert.equal(JSON.parse(await p.armazenado('orvane-servidores'))[0].apelido, MARCACAO);
    await p.fechar();
  });

  test('a role and a product key with markup stay text', async () => {
    const papel = '<img src=x onerror="window.__injetado=4">';
    const p = await abrirPagina(amb, {
      produto: { ok: '<i>x</i>' },
      testes: { 'srv.local': { ok: { base: 'http://srv.local', papel } } },
    });
    await p.produtoAplicado();
    await p.pagina.fill('#endereco', 'srv.local');
    await p.pagina.press('#endereco', 'Enter');
    await p.pagina.waitForSelector('.msg');
    const visto = await conferir(p);
    assert.equal(visto.injetado, null);
    assert.equal(visto.imagens, 2);
    assert.equal(visto.msg, 'Esse endereço é de um outro servidor. Abra pelo aplicativo certo.');
    assert.deepEqual(await p.pagina.evaluate(() => [document.title, document.body.className]),
      ['Orvane', '<i>x</i>']);
    await p.fechar();
  });
});
