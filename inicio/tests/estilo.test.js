// Spot checks of the computed presentation: sizes, the disabled and enabled
// main button, focus and hover, and the accent per product (see also
// carga.test.js for the accent of every product of the table).
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { ACENTO, abrirPagina, montarAmbiente } from './apoio.js';

let amb;
before(async () => { amb = await montarAmbiente(); });
after(() => amb.fechar());

const PAINEL_2 = 'rgb(30, 34, 41)';
const BORDA = 'rgb(43, 49, 58)';
const FRACO = 'rgb(138, 147, 160)';

function estilos(pagina, tabela) {
  return pagina.evaluate((t) => t.map(([seletor, props]) => {
    const el = document.querySelector(seletor);
    if (!el) return [seletor, null];
    const c = getComputedStyle(el);
    return [seletor, Object.fromEntries(Object.keys(props).map((k) => [k, k === 'altura'
      ? el.getBoundingClientRect().height
      : c.getPropertyValue(k)]))];
  }), tabela);
}

async function conferirEstilos(pagina, tabela) {
  assert.deepEqual(await estilos(pagina, tabela), tabela);
}

describe('presentation', () => {
  test('sizes and colours of the chooser', async () => {
    const p = await abrirPagina(amb, {
      lista: [{ base: 'http://a', papel: 'playout', apelido: 'A' }],
      testes: { 'x': { erro: 'Falhou.' } },
    });
    await p.produtoAplicado();
    await conferirEstilos(p.pagina, [
      ['body', { 'margin-top': '0px', color: 'rgb(230, 233, 238)' }],
      ['#escolha', { 'max-width': '720px', 'padding-top': '48px', 'padding-left': '24px' }],
      ['#logo', { altura: 72, 'margin-bottom': '28px', display: 'block' }],
      ['#novo', {
        'background-color': 'rgb(23, 26, 31)', 'border-radius': '14px', 'padding-top': '24px',
        'row-gap': '16px', 'box-shadow': 'rgba(0, 0, 0, 0.45) 0px 20px 60px 0px',
      }],
      ['#titulo', { 'font-size': '22px', 'margin-top': '0px' }],
      ['label', { 'font-size': '13px', color: FRACO, 'text-transform': 'uppercase', 'letter-spacing': '0.6px' }],
      ['#endereco', {
        altura: 54, 'font-size': '20px', 'padding-left': '14px', 'background-color': PAINEL_2,
        'text-transform': 'none',
      }],
      ['#apelido', { altura: 54 }],
      ['#abrir', {
        altura: 60, 'font-size': '19px', 'font-weight': '800', 'background-color': PAINEL_2,
        color: FRACO, 'border-top': `1px solid ${BORDA}`, cursor: 'default',
      }],
      ['#salvos h2', {
        'font-size': '14px', 'text-transform': 'uppercase', 'margin-top': '34px', 'margin-bottom': '10px', color: FRACO,
      }],
      ['.servidor', {
        'padding-top': '16px', 'padding-left': '18px', 'border-radius': '12px', cursor: 'pointer',
        'border-top-color': BORDA, 'column-gap': '14px', 'align-items': 'center',
      }],
      ['.selo', { width: '12px', height: '12px', 'border-radius': '50%', 'flex-shrink': '0' }],
      ['.servidor b', { 'font-size': '19px', 'flex-grow': '1' }],
      ['.entrar', { 'font-size': '13px', 'font-weight': '700', 'letter-spacing': '0.8px' }],
      ['.tirar', { altura: 36, 'font-size': '12px', color: FRACO, 'background-color': 'rgba(0, 0, 0, 0)' }],
    ]);

    await p.pagina.fill('#endereco', 'x');
    await p.pagina.focus('#endereco');
    await conferirEstilos(p.pagina, [
      ['#abrir', { 'background-color': ACENTO.playout, color: 'rgb(255, 255, 255)', 'border-top-width': '0px', cursor: 'pointer' }],
      ['#endereco', { 'outline-style': 'solid', 'outline-width': '2px', 'outline-color': ACENTO.playout, 'border-top-color': 'rgba(0, 0, 0, 0)' }],
    ]);
    await p.pagina.press('#endereco', 'Enter');
    await p.pagina.waitForSelector('.msg');
    await conferirEstilos(p.pagina, [
      ['.msg.erro', {
        'font-size': '16px', 'padding-top': '12px', 'padding-left': '14px', 'background-color': 'rgb(58, 23, 23)',
        'border-top': '1px solid rgb(122, 42, 42)', color: 'rgb(255, 180, 180)',
      }],
    ]);

    await p.pagina.hover('.servidor b');
    await conferirEstilos(p.pagina, [['.servidor', { 'border-top-color': ACENTO.playout }]]);
    await p.pagina.hover('.tirar');
    await conferirEstilos(p.pagina, [['.tirar', { color: 'rgb(255, 180, 180)', 'border-top-color': 'rgb(122, 42, 42)' }]]);
    await p.fechar();
  });

  test('the connecting view', async () => {
    const p = await abrirPagina(amb, {
      produto: { ok: 'mam' },
      lista: [{ base: 'http://m', papel: 'mam', apelido: '' }],
      ultimo: 'http://m',
      testes: { 'http://m': 'pendente' },
      tamanho: { width: 1000, height: 800 },
    });
    await p.esperarChamadas(2);
    await conferirEstilos(p.pagina, [
      ['#conectando', { 'margin-top': '128px', 'text-align': 'center' }],
      ['#logo2', { altura: 72, 'margin-bottom': '18px' }],
      ['#conectando-nome', { display: 'block', 'font-size': '26px', 'margin-top': '8px', 'margin-bottom': '26px' }],
      ['#outro', {
        altura: 48, 'font-size': '15px', 'font-weight': '700', 'background-color': PAINEL_2,
        color: 'rgb(230, 233, 238)', cursor: 'pointer',
      }],
    ]);
    assert.equal(await p.pagina.evaluate(() => document.body.getBoundingClientRect().top), 0,
      'the gradient starts at the top of the window');
    assert.equal(await p.pagina.$eval('#conectando-nome', (e) => e.textContent), 'Orvane MAM');
    assert.equal(await p.pagina.evaluate(() => getComputedStyle(document.body).getPropertyValue('--cor').trim()), '#2f6fd0');
    await p.fechar();
  });
});
