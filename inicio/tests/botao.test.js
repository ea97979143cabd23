// The main button: its state follows the trimmed address, and Enter submits
// only while it is enabled.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { BOTAO, abrirPagina, montarAmbiente } from './apoio.js';

let amb;
before(async () => { amb = await montarAmbiente(); });
after(() => amb.fechar());

const testes = (extra = {}) => ({
  'falha.local': { erro: 'O servidor não respondeu (Connection refused).' },
  ...extra,
});

describe('main button', () => {
  test('follows the trimmed address while typing; the nickname changes nothing', async () => {
    const p = await abrirPagina(amb);
    await p.produtoAplicado();
    const passos = [
      ['#endereco', 'a', 'pronto'],
      ['#endereco', '', 'esperando'],
      ['#endereco', '   ', 'esperando'],
      ['#endereco', ' \t\u00a0 ', 'esperando'],
      ['#apelido', 'Estúdio', 'esperando'],
      ['#endereco', '  192.168.1.140  ', 'pronto'],
      ['#apelido', '', 'pronto'],
      ['#endereco', '\t', 'esperando'],
    ];
    for (const [campo, valor, estado] of passos) {
      await p.pagina.fill(campo, valor);
      assert.deepEqual(await p.botao(), BOTAO[estado], `${campo} = ${JSON.stringify(valor)}`);
    }
    await p.fechar();
  });

  test('Enter does nothing while the address is blank', async () => {
    const p = await abrirPagina(amb);
    await p.produtoAplicado();
    for (const campo of ['#endereco', '#apelido']) {
      await p.pagina.fill('#endereco', '   ');
      await p.pagina.press(campo, 'Enter');
    }
    // Submitting the form directly is stopped by the page itself too.
    await p.pagina.$eval('#novo', (f) => f.requestSubmit());
    assert.deepEqual(await p.chamadas(), [['produto']]);
    assert.deepEqual(await p.botao(), BOTAO.esperando);
    assert.equal(p.pagina.url(), `${amb.site}/index.html`);
    await p.fechar();
  });

  for (const campo of ['#endereco', '#apelido', '#abrir']) {
    test(`submitting from ${campo} tests the address; a failure makes the button ready again`, async () => {
      const p = await abrirPagina(amb, { testes: testes({ 'espera.local': 'pendente' }) });
      await p.produtoAplicado();
      await p.pagina.fill('#endereco', ' espera.local ');
      if (campo === '#abrir') await p.pagina.click(campo);
      else await p.pagina.press(campo, 'Enter');
      await p.esperarChamadas(2);
      assert.deepEqual(await p.botao(), BOTAO.conferindo);
      // Enter while testing: the button is disabled, so nothing is sent.
      await p.pagina.press('#endereco', 'Enter');
      await p.rejeitar('espera.local', 'O servidor não respondeu (Timeout was reached).');
      await p.pagina.waitForSelector('.msg');
      assert.deepEqual(await p.botao(), BOTAO.pronto);
      assert.deepEqual(await p.chamadas(), [['produto'], ['testar_servidor', { endereco: 'espera.local' }]]);
      await p.fechar();
    });
  }

  test('editing the address during a test sets the button from it, and a second test can start', async () => {
    const p = await abrirPagina(amb, { testes: testes({ 'espera.local': 'pendente' }) });
    await p.produtoAplicado();
    await p.pagina.fill('#endereco', 'espera.local');
    await p.pagina.press('#endereco', 'Enter');
    await p.esperarChamadas(2);
    await p.pagina.fill('#endereco', '');
    assert.deepEqual(await p.botao(), BOTAO.esperando);
    await p.pagina.fill('#endereco', 'falha.local');
    assert.deepEqual(await p.botao(), BOTAO.pronto);
    await p.pagina.press('#endereco', 'Enter');
    await p.pagina.waitForSelector('.msg');
    assert.deepEqual(await p.mensagem(), {
      blocos: 1, classe: 'msg erro', texto: 'O servidor não respondeu (Connection refused).',
    });
    // The first test still completes, and its failure replaces the message.
    await p.rejeitar('espera.local', 'Endereço inválido.');
    await p.pagina.waitForFunction(() => document.getElementById('msg').textContent === 'Endereço inválido.');
    assert.equal((await p.mensagem()).blocos, 1);
    await p.fechar();
  });
});
