// Loading: the state before the product is known, taking on each product of
// the table, and a failed `produto`.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { ACENTO, BOTAO, abrirPagina, montarAmbiente } from './apoio.js';

let amb;
before(async () => { amb = await montarAmbiente(); });
after(() => amb.fechar());

const estadoDaCarga = (p) => p.pagina.evaluate(() => {
  const $ = (id) => document.getElementById(id);
  const visivel = (el) => getComputedStyle(el).display !== 'none';
  return {
    titulo: document.title,
    classe: document.body.className,
    escolha: visivel($('escolha')),
    conectando: visivel($('conectando')),
    logos: ['logo', 'logo2'].map((id) => [$(id).getAttribute('src'), $(id).alt]),
    exemplo: $('apelido').placeholder,
    salvos: visivel($('salvos')),
    cabecalho: document.querySelector('#salvos h2').textContent,
    linhas: $('lista').children.length,
    msg: $('msg').textContent,
  };
});

const CARGA = {
  titulo: 'Orvane',
  classe: '',
  escolha: true,
  conectando: false,
  logos: [[null, ''], [null, '']],
  exemplo: 'Exemplo: Playout principal',
  salvos: true,
  cabecalho: 'Servidores já usados neste computador',
  linhas: 0,
  msg: '',
};

const PLAYOUT_SALVO = [{ base: 'http://10.1.1.1:8080', papel: 'playout', apelido: 'Estúdio A' }];

describe('loading', () => {
  test('before `produto` answers the page is in its load state', async () => {
    const p = await abrirPagina(amb, { produto: 'pendente', lista: PLAYOUT_SALVO });
    assert.deepEqual(await estadoDaCarga(p), CARGA);
    assert.deepEqual(await p.botao(), BOTAO.esperando);
    assert.deepEqual(await p.pagina.$eval('#endereco', (e) => e.placeholder), 'Exemplo: 192.168.1.140');
    assert.deepEqual(await p.chamadas(), [['produto']]);
    await p.fechar();
  });

  // The server of the stored list reports the key of the case, so that every
  // case draws exactly one row when its product is taken on.
  const produtos = [
    { chave: 'playout', titulo: 'Orvane Playout', exemplo: 'Playout principal', cor: ACENTO.playout, largura: 620 },
    { chave: 'ingest', titulo: 'Orvane Ingest', exemplo: 'Ingest da redação', cor: ACENTO.ingest, largura: 596 },
    { chave: 'gc', titulo: 'Orvane GC', exemplo: 'GC do estúdio', cor: ACENTO.gc, largura: 580 },
    { chave: 'mam', titulo: 'Orvane MAM', exemplo: 'Playout principal', cor: ACENTO.padrao, largura: 0 },
    { chave: 'radio', titulo: 'Orvane', exemplo: 'Playout principal', cor: ACENTO.padrao, largura: 0 },
  ];
  for (const c of produtos) {
    test(`takes on the product ${c.chave}`, async () => {
      const lista = [
        { base: 'http://10.0.0.1', papel: c.chave, apelido: '' },
        { base: 'http://10.0.0.2', papel: c.chave === 'gc' ? 'ingest' : 'gc', apelido: '' },
      ];
      const p = await abrirPagina(amb, { produto: { ok: c.chave }, lista });
      await p.produtoAplicado();
      await p.pagina.waitForFunction(() => [...document.images].every((i) => i.complete));
      const estado = await estadoDaCarga(p);
      const src = `marcas/logo-${c.chave}.png`;
      assert.deepEqual(estado, {
        ...CARGA,
        titulo: c.titulo,
        classe: c.chave,
        logos: [[src, c.titulo], [src, c.titulo]],
        exemplo: `Exemplo: ${c.exemplo}`,
        linhas: 1,
      });
      await p.pagina.fill('#endereco', 'x');
      const estilo = await p.pagina.evaluate(() => ({
        botao: getComputedStyle(document.getElementById('abrir')).backgroundColor,
        selo: getComputedStyle(document.querySelector('.selo')).backgroundColor,
        entrar: getComputedStyle(document.querySelector('.entrar')).color,
        larguras: ['logo', 'logo2'].map((id) => document.getElementById(id).naturalWidth),
        altura: document.getElementById('logo').naturalHeight,
      }));
      assert.deepEqual(estilo, {
        botao: c.cor,
        selo: c.cor,
        entrar: c.cor,
        larguras: [c.largura, c.largura],
        altura: c.largura ? 300 : 0,
      });
      assert.deepEqual(p.erros, []);
      await p.fechar();
    });
  }

  test('a failed `produto` leaves the load state and tests typed addresses against playout', async () => {
    const p = await abrirPagina(amb, {
      produto: { erro: 'Command produto not found' },
      lista: PLAYOUT_SALVO,
      ultimo: PLAYOUT_SALVO[0].base,
      testes: {
        'ingest.local': { ok: { base: 'http://ingest.local:8080', papel: 'ingest' } },
        'playout.local': { ok: { base: 'http://playout.local:8080', papel: 'playout' } },
        'http://playout.local:8080': 'pendente',
      },
    });
    // Waiting on the typed test below also lets the failed answer arrive.
    await p.pagina.fill('#endereco', 'ingest.local');
    await p.pagina.press('#endereco', 'Enter');
    await p.pagina.waitForSelector('.msg');
    assert.deepEqual(await estadoDaCarga(p), {
      ...CARGA,
      msg: 'Esse endereço é de um Orvane Ingest. Abra pelo aplicativo Orvane Ingest.',
    });
    assert.deepEqual(await p.chamadas(), [['produto'], ['testar_servidor', { endereco: 'ingest.local' }]]);

    await p.pagina.fill('#endereco', 'playout.local');
    await p.pagina.press('#endereco', 'Enter');
    await p.esperarChamadas(4);
    assert.equal((await p.vistas()).conectando, true);
    assert.deepEqual(p.erros, []);
    await p.fechar();
  });
});
