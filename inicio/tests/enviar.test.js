// Submitting a typed address: accepted and stored, refused for another
// product, or failed.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { BOTAO, abrirPagina, montarAmbiente } from './apoio.js';

let amb;
before(async () => { amb = await montarAmbiente(); });
after(() => amb.fechar());

async function submeter(p, endereco, apelido = '') {
  await p.produtoAplicado();
  await p.pagina.fill('#apelido', apelido);
  await p.pagina.fill('#endereco', endereco);
  await p.pagina.press('#endereco', 'Enter');
}

describe('submitting an accepted server', () => {
  // `antes` is what storage holds; `depois(S)` the exact text stored, where S
  // is the base that the probe answers.
  const casos = [
    {
      nome: 'into empty storage, without a nickname',
      apelido: '   ',
      exibido: 'Orvane Playout',
      depois: (s) => `[{"base":"${s}","papel":"playout","apelido":""}]`,
    },
    {
      nome: 'replacing the same base with the new nickname and moving it to the end',
      antes: (s) => [
        { base: s, papel: 'playout', apelido: 'Antigo' },
        { base: 'http://10.0.0.9:8080', papel: 'ingest', apelido: 'Redação' },
        { base: s.toUpperCase(), papel: 'playout', apelido: 'Maiúsculas' },
      ],
      apelido: '  Estúdio A ',
      exibido: 'Estúdio A',
      depois: (s) => JSON.stringify([
        { base: 'http://10.0.0.9:8080', papel: 'ingest', apelido: 'Redação' },
        { base: s.toUpperCase(), papel: 'playout', apelido: 'Maiúsculas' },
        { base: s, papel: 'playout', apelido: 'Estúdio A' },
      ]),
    },
    {
      nome: 'replacing a record of the same base saved under another role',
      antes: (s) => [{ base: s, papel: 'gc', apelido: 'Antes GC' }],
      apelido: '',
      exibido: 'Orvane Playout',
      depois: (s) => `[{"base":"${s}","papel":"playout","apelido":""}]`,
    },
    {
      nome: 'over a stored text that is not JSON',
      antes: () => '[{"base": oops',
      apelido: 'Novo',
      exibido: 'Novo',
      depois: (s) => `[{"base":"${s}","papel":"playout","apelido":"Novo"}]`,
    },
  ];

  for (const c of casos) {
    test(c.nome, async () => {
      const s = amb.servidor;
      amb.pedidos.length = 0;
      const p = await abrirPagina(amb, {
        lista: c.antes?.(s),
        ultimo: 'http://anterior',
        testes: {
          'estudio.local': { ok: { base: s, papel: 'playout' } },
          [s]: 'pendente',
        },
      });
      await submeter(p, '  estudio.local  ', c.apelido);
      assert.deepEqual(await p.esperarChamadas(3), [
        ['produto'],
        ['testar_servidor', { endereco: 'estudio.local' }],
        ['testar_servidor', { endereco: s }],
      ]);
      // Stored before the open is confirmed; the button stays testing.
      assert.equal(await p.armazenado('orvane-servidores'), c.depois(s));
      assert.equal(await p.armazenado('orvane-ultimo'), 'http://anterior');
      assert.deepEqual(await p.botao(), BOTAO.conferindo);
      assert.deepEqual(await p.vistas(), { escolha: false, conectando: true, nome: c.exibido });

      await p.resolver(s, { base: 'http://ignorado', papel: 'gc' });
      await p.navegouPara(`${s}/`);
      assert.deepEqual(amb.pedidos.filter((u) => u === '/'), ['/']);
      assert.deepEqual(await p.armazenamento(), {
        'orvane-servidores': c.depois(s),
        'orvane-ultimo': s,
      });
      assert.deepEqual(p.erros, []);
      await p.fechar();
    });
  }

  test('an accepted server that fails its open brings the chooser back with the message', async () => {
    const s = amb.servidor;
    const p = await abrirPagina(amb, {
      testes: {
        'estudio.local': { ok: { base: s, papel: 'playout' } },
        [s]: { erro: 'O servidor não respondeu (Connection refused).' },
      },
    });
    await submeter(p, 'estudio.local', 'Estúdio A');
    await p.pagina.waitForSelector('.msg');
    assert.deepEqual(await p.vistas(), { escolha: true, conectando: false, nome: 'Estúdio A' });
    assert.equal((await p.mensagem()).texto, 'Estúdio A: O servidor não respondeu (Connection refused).');
    assert.deepEqual(await p.botao(), BOTAO.pronto);
    assert.deepEqual(await p.armazenamento(), {
      'orvane-servidores': `[{"base":"${s}","papel":"playout","apelido":"Estúdio A"}]`,
    });
    await p.fechar();
  });
});

describe('submitting a server of another role', () => {
  const papeis = [
    ['ingest', 'Esse endereço é de um Orvane Ingest. Abra pelo aplicativo Orvane Ingest.'],
    ['gc', 'Esse endereço é de um Orvane GC. Abra pelo aplicativo Orvane GC.'],
    ['mam', 'Esse endereço é de um Orvane MAM. Abra pelo aplicativo Orvane MAM.'],
    ['radio', 'Esse endereço é de um outro servidor. Abra pelo aplicativo certo.'],
    ['Playout', 'Esse endereço é de um outro servidor. Abra pelo aplicativo certo.'],
    ['constructor', 'Esse endereço é de um outro servidor. Abra pelo aplicativo certo.'],
    [7, 'Esse endereço é de um outro servidor. Abra pelo aplicativo certo.'],
    [null, 'Esse endereço é de um outro servidor. Abra pelo aplicativo certo.'],
  ];
  const guardado = '[{"base":"http://a","papel":"playout","apelido":"A"}]';

  for (const [papel, texto] of papeis) {
    test(`papel ${JSON.stringify(papel)} is refused and nothing is stored`, async () => {
      const p = await abrirPagina(amb, {
        lista: guardado,
        testes: { 'outro.local': { ok: { base: 'http://outro.local:8080', papel } } },
      });
      await submeter(p, 'outro.local', 'Outro');
      await p.pagina.waitForSelector('.msg');
      assert.deepEqual(await p.mensagem(), { blocos: 1, classe: 'msg erro', texto });
      assert.deepEqual(await p.botao(), BOTAO.pronto);
      assert.equal((await p.chamadas()).length, 2);
      assert.deepEqual(await p.armazenamento(), { 'orvane-servidores': guardado });
      assert.deepEqual(await p.vistas(), { escolha: true, conectando: false, nome: '' });
      await p.fechar();
    });
  }
});

describe('a failed test of a typed address', () => {
  test('shows the error unchanged, keeps it while testing again, and typing clears it', async () => {
    const erro = 'O servidor não respondeu (Could not resolve host: <srv> & "x").';
    const p = await abrirPagina(amb, {
      testes: { 'falha.local': { erro }, 'espera.local': 'pendente' },
    });
    await submeter(p, 'falha.local');
    await p.pagina.waitForSelector('.msg');
    assert.deepEqual(await p.mensagem(), { blocos: 1, classe: 'msg erro', texto: erro });
    assert.deepEqual(await p.botao(), BOTAO.pronto);
    assert.deepEqual(await p.armazenamento(), {});

    await p.pagina.fill('#apelido', 'x');
    assert.equal((await p.mensagem()).texto, erro, 'the nickname field leaves the message');
    await p.pagina.fill('#endereco', 'espera.local');
    assert.equal((await p.mensagem()).blocos, 0, 'typing the address empties the area');
    await p.pagina.press('#endereco', 'Enter');
    await p.esperarChamadas(3);
    await p.rejeitar('espera.local', 'Endereço inválido.');
    await p.pagina.waitForSelector('.msg');
    assert.deepEqual(await p.mensagem(), { blocos: 1, classe: 'msg erro', texto: 'Endereço inválido.' });
    await p.fechar();
  });

  test('a message stays while a new test is under way', async () => {
    const p = await abrirPagina(amb, {
      testes: { 'falha.local': { erro: 'Primeiro.' }, 'espera.local': 'pendente' },
    });
    await submeter(p, 'falha.local');
    await p.pagina.waitForSelector('.msg');
    // Changing the address by script sends no input event, so the message
    // shown earlier is still there when the next submit starts.
    await p.pagina.$eval('#endereco', (e) => { e.value = 'espera.local'; });
    await p.pagina.click('#abrir');
    await p.esperarChamadas(3);
    assert.deepEqual(await p.botao(), BOTAO.conferindo);
    assert.equal((await p.mensagem()).texto, 'Primeiro.');
    await p.fechar();
  });
});
