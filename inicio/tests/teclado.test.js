// The page without a mouse: where the keyboard is when the chooser shows, the
// order of its stops, opening and removing saved servers by key, the focus
// ring, and a double click on REMOVER.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { ACENTO, abrirPagina, montarAmbiente } from './apoio.js';

let amb;
before(async () => { amb = await montarAmbiente(); });
after(() => amb.fechar());

const SALVOS = [
  { base: 'http://10.0.0.1:8080', papel: 'playout', apelido: 'Um' },
  { base: 'http://10.0.0.2:8080', papel: 'playout', apelido: 'Dois' },
  { base: 'http://10.0.0.3:8080', papel: 'playout', apelido: 'Três' },
];

// The element with the focus, named as the tests name the stops: a field or
// button by its id, a row's ABRIR by the row's base, a REMOVER by "REMOVER "
// and its row's base; "nada" when no control has it.
const foco = (p) => p.pagina.evaluate(() => {
  const el = document.activeElement;
  if (!el || el === document.body) return 'nada';
  if (el.classList.contains('entrar')) return el.closest('.servidor').title;
  if (el.classList.contains('tirar')) return `REMOVER ${el.closest('.servidor').title}`;
  return el.id;
});

const esperarFoco = (p, esperado) => p.pagina.waitForFunction((nome) => {
  const el = document.activeElement;
  return el && el.id === nome;
}, esperado);

describe('the address field takes the keyboard whenever the chooser shows', () => {
  const erro = 'O servidor não respondeu (Failed to connect to 127.0.0.1 port 1).';
  const casos = [
    { nome: 'at load, with nothing saved', lista: [] },
    { nome: 'at load in choosing mode, with a last server', lista: SALVOS, ultimo: SALVOS[0].base, consulta: '?escolher=1' },
    {
      nome: 'after the automatic reopening failed',
      lista: SALVOS, ultimo: SALVOS[1].base, testes: { [SALVOS[1].base]: { erro } }, mensagem: true,
    },
  ];
  for (const c of casos) {
    test(c.nome, async () => {
      const p = await abrirPagina(amb, c);
      await p.produtoAplicado();
      if (c.mensagem) await p.pagina.waitForSelector('.msg');
      await esperarFoco(p, 'endereco');
      // Keys typed at once land in it.
      await p.pagina.keyboard.type('10.0.0.9');
      assert.equal(await p.pagina.$eval('#endereco', (e) => e.value), '10.0.0.9');
      await p.fechar();
    });
  }

  // The main button pressed by key is disabled while the test runs: the
  // keyboard then goes back to the address, to correct it.
  for (const [nome, resposta] of [
    ['a failed test', { erro }],
    ['a server of another product', { ok: { base: 'http://10.0.0.9:8080', papel: 'gc' } }],
  ]) {
    test(`after ${nome} of an address submitted with the main button`, async () => {
      const p = await abrirPagina(amb, { testes: { '10.0.0.9': resposta } });
      await p.produtoAplicado();
      await p.pagina.keyboard.type('10.0.0.9');
      await p.pagina.keyboard.press('Tab');
      assert.equal(await foco(p), 'abrir');
      await p.pagina.keyboard.press('Enter');
      await p.pagina.waitForSelector('.msg');
      await esperarFoco(p, 'endereco');
      await p.fechar();
    });
  }
});

test('Tab and Shift+Tab reach every control in visual order', async () => {
  const p = await abrirPagina(amb, { lista: SALVOS.slice(0, 2), consulta: '?escolher=1' });
  await p.produtoAplicado();
  await p.pagina.keyboard.type('x');  // the main button is a stop once enabled
  const ordem = [
    'apelido', 'endereco', 'abrir',
    SALVOS[0].base, `REMOVER ${SALVOS[0].base}`,
    SALVOS[1].base, `REMOVER ${SALVOS[1].base}`,
  ];
  await p.pagina.focus('#apelido');
  const adiante = [await foco(p)];
  for (let i = 1; i < ordem.length; ++i) {
    await p.pagina.keyboard.press('Tab');
    adiante.push(await foco(p));
  }
  assert.deepEqual(adiante, ordem);
  const atras = [await foco(p)];
  for (let i = 1; i < ordem.length; ++i) {
    await p.pagina.keyboard.press('Shift+Tab');
    atras.push(await foco(p));
  }
  assert.deepEqual(atras, [...ordem].reverse());

  // Past either end the keyboard wraps round, and stays on the page.
  await p.pagina.keyboard.press('Shift+Tab');
  assert.equal(await foco(p), ordem.at(-1));
  await p.pagina.keyboard.press('Tab');
  assert.equal(await foco(p), ordem[0]);
  await p.fechar();
});

test('with the main button disabled, Tab from the address wraps to the nickname; the connecting view keeps it on its button', async () => {
  const p = await abrirPagina(amb, {
    lista: SALVOS.slice(0, 1), ultimo: SALVOS[0].base, testes: { [SALVOS[0].base]: 'pendente' },
  });
  await p.esperarChamadas(2);
  await p.pagina.focus('#outro');
  await p.pagina.keyboard.press('Tab');
  assert.equal(await foco(p), 'outro');
  await p.pagina.keyboard.press('Shift+Tab');
  assert.equal(await foco(p), 'outro');
  await p.fechar();

  const q = await abrirPagina(amb);
  await q.produtoAplicado();
  assert.equal(await foco(q), 'endereco');
  await q.pagina.keyboard.press('Tab');
  assert.equal(await foco(q), 'apelido');
  await q.fechar();
});

describe('a saved row by key', () => {
  const casos = [
    { nome: 'Enter on a row opens it', alvo: '.entrar', tecla: 'Enter', abre: true },
    { nome: 'Space on a row opens it', alvo: '.entrar', tecla: ' ', abre: true },
    { nome: 'another key on a row opens nothing', alvo: '.entrar', tecla: 'a', abre: false },
    { nome: 'Enter on REMOVER removes without opening', alvo: '.tirar', tecla: 'Enter', abre: false, tira: true },
    { nome: 'Space on REMOVER removes without opening', alvo: '.tirar', tecla: ' ', abre: false, tira: true },
  ];
  for (const c of casos) {
    test(c.nome, async () => {
      const base = SALVOS[1].base;
      const p = await abrirPagina(amb, { lista: SALVOS, testes: { [base]: 'pendente' } });
      await p.produtoAplicado();
      await p.pagina.focus(`.servidor[title="${base}"] ${c.alvo}`);
      await p.pagina.keyboard.press(c.tecla);
      if (c.abre) {
        await p.esperarChamadas(2);
        assert.deepEqual((await p.vistas()).conectando, true);
      }
      const esperadas = c.abre ? [['testar_servidor', { endereco: base }]] : c.tira ? [['esquecer_servidor', { base }]] : [];
      assert.deepEqual(await p.chamadas(), [['produto'], ...esperadas]);
      assert.equal((await p.linhas()).length, c.tira ? 2 : 3);
      await p.fechar();
    });
  }

  // The first press removes the row and the keyboard moves to the next one,
  // which gets the repeats of the key still held.
  test('Enter held down on REMOVER removes one server and opens none', async () => {
    const p = await abrirPagina(amb, { lista: SALVOS, consulta: '?escolher=1' });
    await p.produtoAplicado();
    await p.pagina.focus(`.servidor[title="${SALVOS[0].base}"] .tirar`);
    await p.pagina.keyboard.down('Enter');
    await p.pagina.keyboard.down('Enter');
    await p.pagina.keyboard.down('Enter');
    await p.pagina.keyboard.up('Enter');
    assert.deepEqual((await p.linhas()).map((l) => l.titulo), [SALVOS[1].base, SALVOS[2].base]);
    assert.equal(await foco(p), SALVOS[1].base);
    assert.deepEqual(await p.chamadas(), [['produto'], ['esquecer_servidor', { base: SALVOS[0].base }]]);
    await p.fechar();
  });
});

test('after a removal by key the keyboard stays in the list, on the row that took its place', async () => {
  const p = await abrirPagina(amb, { lista: SALVOS, consulta: '?escolher=1' });
  await p.produtoAplicado();
  const tirar = async (base) => {
    await p.pagina.focus(`.servidor[title="${base}"] .tirar`);
    await p.pagina.keyboard.press('Enter');
    return foco(p);
  };
  // The middle row: the next one; the last row: the one before; none left:
  // the address field.
  assert.equal(await tirar(SALVOS[1].base), SALVOS[2].base);
  assert.equal(await tirar(SALVOS[2].base), SALVOS[0].base);
  assert.equal(await tirar(SALVOS[0].base), 'endereco');
  assert.deepEqual(await p.linhas(), []);
  await p.fechar();
});

test('the focus ring shows on every stop in the accent of the product', async () => {
  const produtos = [['playout', ACENTO.playout], ['gc', ACENTO.gc]];
  for (const [produto, cor] of produtos) {
    const p = await abrirPagina(amb, {
      produto: { ok: produto },
      lista: [{ base: 'http://10.0.0.1:8080', papel: produto, apelido: '' }],
      testes: { 'http://10.0.0.1:8080': 'pendente' },
      consulta: '?escolher=1',
    });
    await p.produtoAplicado();
    await p.pagina.keyboard.type('x');
    await p.pagina.focus('#apelido');
    const aneis = [];
    for (let i = 0; i < 5; ++i) {
      aneis.push(await p.pagina.evaluate(() => {
        // A row's ABRIR rings the whole row.
        const el = document.activeElement;
        const c = getComputedStyle(el.classList.contains('entrar') ? el.closest('.servidor') : el);
        return [c.outlineStyle, c.outlineWidth, c.outlineColor];
      }));
      await p.pagina.keyboard.press('Tab');
    }
    // The connecting view's one button, reached by key too.
    await p.pagina.focus('.servidor .entrar');
    await p.pagina.keyboard.press('Enter');
    await p.pagina.keyboard.press('Tab');
    assert.equal(await foco(p), 'outro');
    aneis.push(await p.pagina.$eval('#outro', (b) => {
      const c = getComputedStyle(b);
      return [c.outlineStyle, c.outlineWidth, c.outlineColor];
    }));
    assert.deepEqual(aneis, Array(6).fill(['solid', '2px', cor]), produto);
    await p.fechar();
  }
});

describe('a double click', () => {
  test('on REMOVER removes one server: the second click lands on the row that slid under and does nothing', async () => {
    const p = await abrirPagina(amb, { lista: SALVOS, consulta: '?escolher=1' });
    await p.produtoAplicado();
    await p.pagina.dblclick(`.servidor[title="${SALVOS[0].base}"] .tirar`);
    assert.deepEqual((await p.linhas()).map((l) => l.titulo), [SALVOS[1].base, SALVOS[2].base]);
    assert.deepEqual(await p.chamadas(), [['produto'], ['esquecer_servidor', { base: SALVOS[0].base }]], 'nothing opened');
    // A later single click removes again.
    await p.pagina.click(`.servidor[title="${SALVOS[1].base}"] .tirar`);
    assert.deepEqual((await p.linhas()).map((l) => l.titulo), [SALVOS[2].base]);
    await p.fechar();
  });

  // Rows of different heights leave a row's body, not its REMOVER, under the
  // pointer; the page is not to open it.
  test('whose second click lands on the body of a row opens nothing', async () => {
    const p = await abrirPagina(amb, { lista: SALVOS, testes: { [SALVOS[1].base]: 'pendente' }, consulta: '?escolher=1' });
    await p.produtoAplicado();
    const centro = (seletor) => p.pagina.$eval(seletor, (el) => {
      const r = el.getBoundingClientRect();
      return { x: r.left + 10, y: r.top + r.height / 2 };
    });
    const tirar = await centro(`.servidor[title="${SALVOS[0].base}"] .tirar`);
    const nome = await centro(`.servidor[title="${SALVOS[0].base}"] b`);
    const rato = p.pagina.mouse;
    await rato.click(tirar.x, tirar.y);
    await rato.move(nome.x, nome.y);
    await rato.down({ clickCount: 2 });
    await rato.up({ clickCount: 2 });
    const removida = [['produto'], ['esquecer_servidor', { base: SALVOS[0].base }]];
    assert.deepEqual(await p.chamadas(), removida);
    // A single click there opens the row.
    await rato.click(nome.x, nome.y);
    await p.esperarChamadas(3);
    assert.deepEqual(await p.chamadas(), [...removida, ['testar_servidor', { endereco: SALVOS[1].base }]]);
    await p.fechar();
  });
});
