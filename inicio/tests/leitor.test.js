// The page as a screen reader has it: the saved servers as a list whose
// controls say what they open and remove, the messages as live regions, the
// connecting view saying what it waits for, and a key held down acting once.
// Roles and names come from the page's aria tree and from the browser's own
// accessibility tree.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { abrirPagina, montarAmbiente } from './apoio.js';

let amb;
before(async () => { amb = await montarAmbiente(); });
after(() => amb.fechar());

const RECUSADO = 'O servidor não respondeu (io: Connection refused (os error 111)).';

// What the browser's accessibility tree holds for the first element that
// matches `seletor`: role, name, description and properties.
async function acessivel(p, seletor) {
  const cdp = await p.contexto.newCDPSession(p.pagina);
  const { root } = await cdp.send('DOM.getDocument');
  const { nodeId } = await cdp.send('DOM.querySelector', { nodeId: root.nodeId, selector: seletor });
  const { nodes } = await cdp.send('Accessibility.getPartialAXTree', { nodeId, fetchRelatives: false });
  await cdp.detach();
  const [no] = nodes;
  return {
    papel: no.role?.value,
    nome: no.name?.value ?? '',
    descricao: no.description?.value ?? '',
    propriedades: Object.fromEntries((no.properties ?? []).map((q) => [q.name, q.value.value])),
  };
}

// Two servers without a nickname show the same name: their controls differ
// by the address.
const SALVOS = [
  { base: 'http://10.0.0.1:8080', papel: 'playout', apelido: 'Estúdio <b>A</b>' },
  { base: 'http://10.0.0.2:8080', papel: 'playout', apelido: '' },
  { base: 'http://10.0.0.3:8080', papel: 'playout', apelido: '' },
];

describe('the saved servers', () => {
  test('are a list of items, each with a control that opens it and a REMOVER beside it, both naming the server', async () => {
    const p = await abrirPagina(amb, { lista: SALVOS, consulta: '?escolher=1' });
    await p.produtoAplicado();
    const item = (nome, base) => [
      `  - listitem "${base}":`,
      `    - text: ${nome}`,
      `    - button "Abrir ${nome} (${base})": ABRIR ›`,
      `    - button "Remover ${nome} (${base})": REMOVER`,
    ];
    assert.equal(await p.pagina.locator('#salvos').ariaSnapshot(), [
      '- heading "Servidores já usados neste computador" [level=2]',
      '- list:',
      ...item('Estúdio <b>A</b>', SALVOS[0].base),
      ...item('Orvane Playout', SALVOS[1].base),
      ...item('Orvane Playout', SALVOS[2].base),
    ].join('\n'));
    // The browser's own tree agrees.
    assert.deepEqual(
      await acessivel(p, `.servidor[title="${SALVOS[1].base}"] .tirar`).then(({ papel, nome }) => ({ papel, nome })),
      { papel: 'button', nome: `Remover Orvane Playout (${SALVOS[1].base})` },
    );
    await p.fechar();
  });

  const formas = [
    ['a click', (b) => b.click()],
    ['Enter', (b) => b.press('Enter')],
    ['Space', (b) => b.press(' ')],
  ];
  for (const [forma, acionar] of formas) {
    test(`a row's control opens its own server by ${forma}, and REMOVER removes its own`, async () => {
      const alvo = SALVOS[2].base;
      const p = await abrirPagina(amb, { lista: SALVOS, consulta: '?escolher=1', testes: { [alvo]: 'pendente' } });
      await p.produtoAplicado();
      const botao = (nome) => p.pagina.getByRole('button', { name: nome, exact: true });
      await acionar(botao(`Remover Orvane Playout (${SALVOS[1].base})`));
      assert.deepEqual((await p.linhas()).map((l) => l.titulo), [SALVOS[0].base, alvo]);
      await acionar(botao(`Abrir Orvane Playout (${alvo})`));
      await p.esperarChamadas(3);
      assert.deepEqual(await p.chamadas(), [
        ['produto'], ['esquecer_servidor', { base: SALVOS[1].base }], ['testar_servidor', { endereco: alvo }],
      ]);
      assert.equal((await p.vistas()).conectando, true);
      await p.fechar();
    });
  }
});

describe('the messages', () => {
  test('the message area is an assertive live region before any message, and holds each one', async () => {
    const p = await abrirPagina(amb, { testes: { 'x.local': { erro: RECUSADO } } });
    await p.produtoAplicado();
    // A region that comes into the tree with its text may go unannounced:
    // it is there, empty, from the start.
    const alerta = p.pagina.getByRole('alert');
    assert.equal(await alerta.count(), 1);
    assert.equal(await alerta.textContent(), '');
    assert.deepEqual(await acessivel(p, '#msg'), {
      papel: 'alert', nome: '', descricao: '',
      propriedades: { live: 'assertive', atomic: true, relevant: 'additions text' },
    });
    await p.pagina.fill('#endereco', 'x.local');
    await p.pagina.press('#endereco', 'Enter');
    await p.pagina.waitForSelector('.msg');
    assert.equal(await alerta.textContent(), RECUSADO);
    await p.fechar();
  });

  // The countdown is a timer, which screen readers leave unspoken unless
  // asked; the failure is the alert, told again only when it changes.
  test('a server checked again: the countdown is a timer, and the same failure is not alerted again', async () => {
    const s = amb.servidor;
    const p = await abrirPagina(amb, {
      lista: [{ base: s, papel: 'playout', apelido: 'Principal' }], ultimo: s, relogio: true, testes: { [s]: 'pendente' },
    });
    await p.rejeitar(s, RECUSADO);
    await p.pagina.waitForSelector('.msg');
    assert.equal(await p.pagina.getByRole('timer').textContent(), 'Tentando de novo em 2 segundos.');
    assert.equal((await acessivel(p, '#religar')).propriedades.live, undefined);
    await p.pagina.evaluate(() => { window.__primeira = document.querySelector('.msg'); });

    await p.pagina.clock.runFor(2000);
    await p.rejeitar(s, RECUSADO);
    await p.pagina.waitForFunction(() => document.getElementById('religar').textContent === 'Tentando de novo em 4 segundos.');
    assert.equal(await p.pagina.evaluate(() => window.__primeira.isConnected), true, 'the same text stays the same message');

    const outro = 'O servidor não respondeu (timeout: global).';
    await p.pagina.clock.runFor(4000);
    await p.rejeitar(s, outro);
    await p.pagina.waitForFunction(() => document.getElementById('religar').textContent === 'Tentando de novo em 8 segundos.');
    assert.equal(await p.pagina.evaluate(() => window.__primeira.isConnected), false);
    assert.equal(await p.pagina.getByRole('alert').textContent(), `Principal: ${outro}`);
    await p.fechar();
  });
});

describe('the connecting view', () => {
  test('takes the keyboard on its button, which says what the window waits for; a failure gives it back to the address', async () => {
    const s = SALVOS[1].base;
    const p = await abrirPagina(amb, { lista: SALVOS, consulta: '?escolher=1', testes: { [s]: 'pendente' } });
    await p.produtoAplicado();
    await p.pagina.getByRole('button', { name: `Abrir Orvane Playout (${s})` }).click();
    await p.esperarChamadas(2);
    assert.equal(await p.pagina.evaluate(() => document.activeElement.id), 'outro');
    const outro = await acessivel(p, '#outro');
    assert.deepEqual([outro.papel, outro.nome, outro.descricao, outro.propriedades.focused],
      ['button', 'ESCOLHER OUTRO SERVIDOR', 'Abrindo Orvane Playout', true]);
    await p.rejeitar(s, RECUSADO);
    await p.pagina.waitForSelector('.msg');
    assert.equal(await p.pagina.evaluate(() => document.activeElement.id), 'endereco');
    await p.fechar();
  });

  test('Enter held down on a row opens it once and leaves the connecting view up', async () => {
    const s = SALVOS[0].base;
    const p = await abrirPagina(amb, { lista: SALVOS, consulta: '?escolher=1', testes: { [s]: 'pendente' } });
    await p.produtoAplicado();
    await p.pagina.focus(`.servidor[title="${s}"] .entrar`);
    for (let i = 0; i < 3; ++i) await p.pagina.keyboard.down('Enter');
    await p.pagina.keyboard.up('Enter');
    await p.esperarChamadas(2);
    assert.deepEqual(await p.chamadas(), [['produto'], ['testar_servidor', { endereco: s }]]);
    assert.equal((await p.vistas()).conectando, true);
    await p.fechar();
  });
});
