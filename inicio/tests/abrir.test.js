// Opening a saved server: the automatic reopening at load, a click on a row,
// the connecting view, a failed open and "ESCOLHER OUTRO SERVIDOR".
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { BOTAO, abrirPagina, montarAmbiente } from './apoio.js';

let amb;
before(async () => { amb = await montarAmbiente(); });
after(() => amb.fechar());

const salvos = (s) => [
  { base: 'http://10.0.0.7:8080', papel: 'playout', apelido: 'Reserva' },
  { base: s, papel: 'playout', apelido: 'Principal' },
];

describe('automatic reopening', () => {
  const casos = [
    { nome: 'the last server, without a query', reabre: true },
    { nome: 'a query without "escolher"', consulta: '?escolha=1', reabre: true },
    { nome: '"escolher" in the fragment only', consulta: '#escolher', reabre: true },
    { nome: '?escolher=1', consulta: '?escolher=1', reabre: false },
    { nome: '"escolher" with another value', consulta: '?escolher=0', reabre: false },
    { nome: '"escolher" inside another parameter', consulta: '?a=1&modo=naoescolherx', reabre: false },
    { nome: 'no last server stored', ultimo: null, reabre: false },
    { nome: 'a last server not in the list', ultimo: 'http://10.9.9.9', reabre: false },
    { nome: 'a last server that differs by a slash', ultimo: (s) => `${s}/`, reabre: false },
    { nome: 'a last server saved under another role', papel: 'ingest', reabre: false },
    { nome: 'a stored list that is not JSON', lista: '[{"base":', reabre: false },
  ];
  for (const c of casos) {
    test(`${c.nome}: ${c.reabre ? 'reopens' : 'stays on the chooser'}`, async () => {
      const s = amb.servidor;
      amb.pedidos.length = 0;
      let lista = c.lista ?? salvos(s);
      if (c.papel) lista = lista.map((r) => (r.base === s ? { ...r, papel: c.papel } : r));
      const ultimo = typeof c.ultimo === 'function' ? c.ultimo(s) : c.ultimo === null ? undefined : c.ultimo ?? s;
      const p = await abrirPagina(amb, {
        lista,
        ultimo,
        consulta: c.consulta,
        testes: { [s]: { ok: { base: s, papel: 'playout' } } },
      });
      if (c.reabre) {
        await p.navegouPara(`${s}/`);
        assert.deepEqual(amb.pedidos.filter((u) => u === '/'), ['/']);
        assert.equal((await p.armazenamento())['orvane-ultimo'], s);
      } else {
        await p.produtoAplicado();
        assert.deepEqual(await p.chamadas(), [['produto']]);
        assert.deepEqual(await p.vistas(), { escolha: true, conectando: false, nome: '' });
        const esperadas = typeof lista === 'string' ? 0 : lista.filter((r) => r.papel === 'playout').length;
        assert.equal((await p.linhas()).length, esperadas, 'the list is still drawn');
      }
      await p.fechar();
    });
  }
});

describe('opening a saved server', () => {
  const alvos = [
    ['name', 'b'],
    ['dot', '.selo'],
    ['"ABRIR ›"', '.entrar'],
    ['padding', '', { position: { x: 8, y: 30 } }],
  ];
  for (const [onde, alvo, opcoes] of alvos) {
    test(`a click on a row's ${onde} shows the connecting view and opens, whatever role the server reports now`, async () => {
      const s = amb.servidor;
      const p = await abrirPagina(amb, {
        lista: salvos(s),
        ultimo: 'http://10.0.0.7:8080',
        consulta: '?escolher=1',
        testes: { [s]: 'pendente' },
      });
      await p.produtoAplicado();
      await p.pagina.click(`.servidor[title="${s}"] ${alvo}`.trim(), opcoes);
      await p.esperarChamadas(2);
      assert.deepEqual(await p.chamadas(), [['produto'], ['testar_servidor', { endereco: s }]]);
      assert.deepEqual(await p.vistas(), { escolha: false, conectando: true, nome: 'Principal' });
      const conectando = await p.pagina.$eval('#conectando', (c) => ({
        linha: c.querySelector('div').textContent,
        cor: getComputedStyle(c.querySelector('div')).color,
        logo: [c.querySelector('#logo2').getAttribute('src'), c.querySelector('#logo2').alt],
        outro: c.querySelector('#outro.secundario').textContent,
      }));
      assert.deepEqual(conectando, {
        linha: 'Abrindo',
        cor: 'rgb(138, 147, 160)',
        logo: ['marcas/logo-playout.png', 'Orvane Playout'],
        outro: 'ESCOLHER OUTRO SERVIDOR',
      });
      assert.equal(await p.armazenado('orvane-ultimo'), 'http://10.0.0.7:8080', 'stored only once it answers');

      await p.resolver(s, { base: 'http://outro', papel: 'ingest' });
      await p.navegouPara(`${s}/`);
      assert.equal((await p.armazenamento())['orvane-ultimo'], s);
      await p.fechar();
    });
  }

  for (const como of ['row', 'reopening']) {
    test(`a failed open by ${como} brings the chooser back; the record stays`, async () => {
      const s = amb.servidor;
      const erro = 'O servidor não respondeu (Failed to connect to 127.0.0.1 port 1).';
      const p = await abrirPagina(amb, {
        lista: salvos(s),
        ultimo: como === 'row' ? undefined : s,
        testes: { [s]: { erro } },
      });
      await p.produtoAplicado();
      if (como === 'row') await p.pagina.click(`.servidor[title="${s}"] b`);
      await p.pagina.waitForSelector('.msg');
      assert.deepEqual(await p.vistas(), { escolha: true, conectando: false, nome: 'Principal' });
      assert.deepEqual(await p.mensagem(), { blocos: 1, classe: 'msg erro', texto: `Principal: ${erro}` });
      assert.deepEqual(await p.botao(), BOTAO.esperando);
      assert.equal((await p.linhas()).length, 2);
      const guardado = await p.armazenamento();
      assert.deepEqual(JSON.parse(guardado['orvane-servidores']), salvos(s));
      assert.equal(guardado['orvane-ultimo'], como === 'row' ? undefined : s);
      await p.fechar();
    });
  }

  test('a checked base that the window cannot open brings the chooser back with a message', async () => {
    // Parsed by the check's rules but no URL for the browser: an IPv6 zone.
    const base = 'http://[::1%25lo]:8080';
    const lista = [{ base, papel: 'playout', apelido: 'Zona' }];
    const p = await abrirPagina(amb, { lista, testes: { [base]: { ok: { base, papel: 'playout' } } } });
    await p.produtoAplicado();
    await p.pagina.click('.servidor b');
    await p.pagina.waitForSelector('.msg');
    assert.deepEqual(await p.vistas(), { escolha: true, conectando: false, nome: 'Zona' });
    assert.deepEqual(await p.mensagem(), { blocos: 1, classe: 'msg erro', texto: 'Zona: Esse endereço não abre nesta janela.' });
    assert.equal((await p.armazenamento())['orvane-ultimo'], undefined);
    await p.fechar();
  });

  test('"ESCOLHER OUTRO SERVIDOR" abandons the open and loads the page in choosing mode', async () => {
    const s = amb.servidor;
    const p = await abrirPagina(amb, { lista: salvos(s), ultimo: s, testes: { [s]: 'pendente' } });
    await p.esperarChamadas(2);
    assert.deepEqual((await p.vistas()).conectando, true);
    await p.pagina.click('#outro');
    await p.pagina.waitForURL(`${amb.site}/index.html?escolher=1`);
    await p.produtoAplicado();
    assert.deepEqual(await p.chamadas(), [['produto']]);
    assert.deepEqual(await p.vistas(), { escolha: true, conectando: false, nome: '' });
    assert.equal((await p.linhas()).length, 2);
    await p.fechar();
  });
});
