// Drawing the saved list and removing servers from it.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { abrirPagina, montarAmbiente } from './apoio.js';

let amb;
before(async () => { amb = await montarAmbiente(); });
after(() => amb.fechar());

const linha = (base, nome) => ({
  classe: 'servidor',
  titulo: base,
  partes: [
    ['span', 'selo', ''],
    ['b', '', nome],
    ['button', 'entrar', 'ABRIR ›'],
    ['button', 'tirar', 'REMOVER'],
  ],
});

const salvosVisivel = (p) => p.pagina.$eval('#salvos', (s) => getComputedStyle(s).display !== 'none');

describe('drawing the saved list', () => {
  const casos = [
    {
      nome: 'only records of the current product, in stored order',
      produto: 'playout',
      lista: [
        { base: 'http://a:1', papel: 'playout', apelido: 'Estúdio A' },
        { base: 'http://b:1', papel: 'ingest', apelido: 'Redação' },
        { base: 'http://c:1', papel: 'playout', apelido: '' },
        { base: 'http://d:1', papel: 'gc', apelido: '' },
        { base: 'http://e:1', papel: 'playout', apelido: 'Três' },
      ],
      linhas: [linha('http://a:1', 'Estúdio A'), linha('http://c:1', 'Orvane Playout'), linha('http://e:1', 'Três')],
    },
    {
      nome: 'a product outside the table names its servers "Servidor Orvane"',
      produto: 'radio',
      lista: [
        { base: 'http://a:1', papel: 'playout', apelido: '' },
        { base: 'http://r:1', papel: 'radio', apelido: '' },
      ],
      linhas: [linha('http://r:1', 'Servidor Orvane')],
    },
    {
      nome: 'no record of the current product hides the section',
      produto: 'gc',
      lista: [{ base: 'http://a:1', papel: 'playout', apelido: 'A' }],
      linhas: [],
    },
    { nome: 'no stored list hides the section', produto: 'playout', linhas: [] },
    { nome: 'a stored text that is not JSON hides the section', produto: 'playout', lista: '{', linhas: [] },
  ];
  for (const c of casos) {
    test(c.nome, async () => {
      const p = await abrirPagina(amb, { produto: { ok: c.produto }, lista: c.lista });
      await p.produtoAplicado();
      assert.deepEqual(await p.linhas(), c.linhas);
      assert.equal(await salvosVisivel(p), c.linhas.length > 0);
      assert.deepEqual(await p.chamadas(), [['produto']]);
      await p.fechar();
    });
  }
});

describe('removing a server', () => {
  test('drops every record of its base, of any role, and leaves "orvane-ultimo"', async () => {
    const p = await abrirPagina(amb, {
      lista: [
        { base: 'http://a:1', papel: 'playout', apelido: 'A' },
        { base: 'http://b:1', papel: 'ingest', apelido: 'B ingest' },
        { base: 'http://b:1', papel: 'playout', apelido: 'B' },
        { base: 'http://c:1', papel: 'gc', apelido: 'C' },
      ],
      ultimo: 'http://b:1',
      consulta: '?escolher=1',
    });
    await p.produtoAplicado();
    // Written after the list was drawn: removing reads the list afresh.
    await p.pagina.evaluate(() => {
      const l = JSON.parse(localStorage.getItem('orvane-servidores'));
      l.push({ base: 'http://d:1', papel: 'playout', apelido: 'D' });
      localStorage.setItem('orvane-servidores', JSON.stringify(l));
    });
    await p.pagina.click('.servidor[title="http://b:1"] .tirar');
    assert.deepEqual(await p.linhas(), [linha('http://a:1', 'A'), linha('http://d:1', 'D')]);
    assert.equal(
      await p.armazenado('orvane-servidores'),
      '[{"base":"http://a:1","papel":"playout","apelido":"A"},{"base":"http://c:1","papel":"gc","apelido":"C"},' +
        '{"base":"http://d:1","papel":"playout","apelido":"D"}]',
    );
    assert.equal(await p.armazenado('orvane-ultimo'), 'http://b:1');
    assert.deepEqual(await p.vistas(), { escolha: true, conectando: false, nome: '' });
    const esquecer = (base) => ['esquecer_servidor', { base }];
    assert.deepEqual(await p.chamadas(), [['produto'], esquecer('http://b:1')], 'removing opens nothing');

    for (const base of ['http://a:1', 'http://d:1']) await p.pagina.click(`.servidor[title="${base}"] .tirar`);
    assert.deepEqual(await p.linhas(), []);
    assert.equal(await salvosVisivel(p), false, 'heading hidden too');
    assert.equal(await p.armazenado('orvane-servidores'), '[{"base":"http://c:1","papel":"gc","apelido":"C"}]');
    assert.deepEqual(await p.chamadas(), [['produto'], ...['b', 'a', 'd'].map((h) => esquecer(`http://${h}:1`))]);
    await p.fechar();
  });

  // The engine keeps what pages stored per host: a server still saved on the
  // same host keeps it, whatever its port or role.
  test('forgets what the server stored only when no server saved on its host is left', async () => {
    const p = await abrirPagina(amb, {
      lista: [
        { base: 'http://a:1', papel: 'playout', apelido: 'A1' },
        { base: 'http://a:2', papel: 'playout', apelido: 'A2' },
        { base: 'http://A:3', papel: 'gc', apelido: 'A3' },
      ],
      consulta: '?escolher=1',
    });
    await p.produtoAplicado();
    await p.pagina.click('.servidor[title="http://a:1"] .tirar');
    await p.pagina.click('.servidor[title="http://a:2"] .tirar');
    assert.deepEqual(await p.linhas(), []);
    assert.deepEqual(await p.chamadas(), [['produto']], 'the server of another role on that host keeps it');
    await p.fechar();
  });

  test('the server opened last, once removed, is not reopened at the next start', async () => {
    const lista = [{ base: amb.servidor, papel: 'playout', apelido: 'Último' }];
    const p = await abrirPagina(amb, { lista, ultimo: amb.servidor, consulta: '?escolher=1' });
    await p.produtoAplicado();
    await p.pagina.click('.tirar');
    await p.pagina.goto(`${amb.site}/index.html`);
    await p.produtoAplicado();
    assert.deepEqual(await p.vistas(), { escolha: true, conectando: false, nome: '' });
    assert.deepEqual(await p.chamadas(), [['produto']]);
    assert.equal(await p.armazenado('orvane-ultimo'), amb.servidor);
    await p.fechar();
  });
});
