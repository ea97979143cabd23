// A cold start whose last server is down: the chooser with the message, the
// server checked again below it with a countdown, the screen as soon as it
// answers, and the chooser left to the operator as soon as they act on it.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { abrirPagina, montarAmbiente } from './apoio.js';

let amb;
before(async () => { amb = await montarAmbiente(); });
after(() => amb.fechar());

const RECUSADO = 'O servidor não respondeu (io: Connection refused (os error 111)).';
const RESERVA = 'http://10.0.0.7:8080';

const salvos = (s) => [
  { base: RESERVA, papel: 'playout', apelido: 'Reserva' },
  { base: s, papel: 'playout', apelido: 'Principal' },
];

const linha = (p) => p.pagina.$eval('#religar', (l) => ({
  visivel: getComputedStyle(l).display !== 'none',
  texto: l.textContent,
  depoisDe: l.previousElementSibling?.id,
}));

// The server's screen, as the window asked for it (a browser asks for its
// icon too).
const telas = () => amb.pedidos.filter((u) => u === '/');

const testesDe = async (p, base) =>
  (await p.chamadas()).filter(([nome, args]) => nome === 'testar_servidor' && args.endereco === base).length;

// The start with `s` down: its first check fails with `erro`.
async function partida(erro, opcoes = {}) {
  const s = amb.servidor;
  amb.pedidos.length = 0;
  const p = await abrirPagina(amb, {
    lista: salvos(s), ultimo: s, relogio: true,
    testes: { [s]: 'pendente', [RESERVA]: 'pendente' }, ...opcoes,
  });
  await p.rejeitar(s, erro);
  await p.pagina.waitForSelector('.msg');
  return { s, p };
}

test('the last server down at start is checked again, each pause longer, and opens once it answers', async () => {
  const { s, p } = await partida(RECUSADO);
  assert.deepEqual(await p.vistas(), { escolha: true, conectando: false, nome: 'Principal' });
  assert.equal((await p.mensagem()).texto, `Principal: ${RECUSADO}`);
  assert.deepEqual(await linha(p), { visivel: true, texto: 'Tentando de novo em 2 segundos.', depoisDe: 'msg' });
  const cor = await p.pagina.$eval('#religar', (l) => getComputedStyle(l).color);
  assert.equal(cor, 'rgb(138, 147, 160)');

  await p.pagina.clock.runFor(1000);
  assert.equal((await linha(p)).texto, 'Tentando de novo em 1 segundo.');
  assert.equal(await testesDe(p, s), 1);
  await p.pagina.clock.runFor(1000);
  await p.esperarChamadas(3);
  assert.equal((await linha(p)).texto, 'Tentando de novo agora…');
  assert.deepEqual((await p.vistas()).escolha, true, 'the chooser stays up while it checks');

  // The newest reason shows; the pauses grow.
  const falhas = [
    ['O servidor não respondeu (timeout: global).', 4],
    ['O servidor não respondeu (http status: 503).', 8],
    [RECUSADO, 16],
  ];
  for (const [erro, segundos] of falhas) {
    const antes = await testesDe(p, s);
    await p.rejeitar(s, erro);
    await p.pagina.waitForFunction((t) => document.getElementById('religar').textContent === t,
      `Tentando de novo em ${segundos} segundos.`);
    assert.equal((await p.mensagem()).texto, `Principal: ${erro}`);
    await p.pagina.clock.runFor(segundos * 1000 - 1);
    assert.equal(await testesDe(p, s), antes, `no check before ${segundos} s`);
    await p.pagina.clock.runFor(1);
    await p.esperarChamadas(antes + 2);
  }

  await p.resolver(s, { base: s, papel: 'playout' });
  await p.navegouPara(`${s}/`);
  assert.deepEqual(telas(), ['/']);
  assert.equal((await p.armazenamento())['orvane-ultimo'], s);
  await p.fechar();
});

test('a check that answers with another role ends the checking with that role named', async () => {
  const { s, p } = await partida(RECUSADO);
  await p.pagina.clock.runFor(2000);
  await p.resolver(s, { base: s, papel: 'ingest' });
  await p.pagina.waitForFunction(() => document.getElementById('religar').hidden);
  assert.equal((await p.mensagem()).texto,
    'Principal: Esse endereço é de um Orvane Ingest. Abra pelo aplicativo Orvane Ingest.');
  await p.pagina.clock.runFor(120000);
  assert.equal(await testesDe(p, s), 2);
  assert.deepEqual((await p.vistas()).escolha, true);
  assert.deepEqual(telas(), []);
  await p.fechar();
});

describe('failures that are no outage are not checked again', () => {
  const casos = [
    'O servidor não respondeu (http status: 404).',
    'Isso não é um servidor Orvane.',
    'O nome do servidor só pode ter letras sem acento, números, pontos e hífens.',
  ];
  for (const erro of casos) {
    test(erro, async () => {
      const { s, p } = await partida(erro);
      assert.equal((await p.mensagem()).texto, `Principal: ${erro}`);
      assert.equal((await linha(p)).visivel, false);
      await p.pagina.clock.runFor(120000);
      assert.equal(await testesDe(p, s), 1);
      await p.fechar();
    });
  }

  test('a later check that fails for another reason ends it there', async () => {
    const { s, p } = await partida(RECUSADO);
    await p.pagina.clock.runFor(2000);
    await p.rejeitar(s, 'Isso não é um servidor Orvane.');
    await p.pagina.waitForFunction(() => document.getElementById('religar').hidden);
    assert.equal((await p.mensagem()).texto, 'Principal: Isso não é um servidor Orvane.');
    await p.pagina.clock.runFor(120000);
    assert.equal(await testesDe(p, s), 2);
    await p.fechar();
  });
});

test('a server that fails when the operator opens it is not checked again by itself', async () => {
  const s = amb.servidor;
  const p = await abrirPagina(amb, {
    lista: salvos(s), ultimo: s, consulta: '?escolher=1', relogio: true, testes: { [s]: 'pendente' },
  });
  await p.produtoAplicado();
  await p.pagina.click(`.servidor[title="${s}"] b`);
  await p.rejeitar(s, RECUSADO);
  await p.pagina.waitForSelector('.msg');
  assert.equal((await linha(p)).visivel, false);
  await p.pagina.clock.runFor(120000);
  assert.equal(await testesDe(p, s), 1);
  await p.fechar();
});

describe('whatever the operator does on the chooser stops the checking', () => {
  const acoes = [
    ['types an address', (p) => p.pagina.type('#endereco', '10.1.1.1'), 'typed'],
    ['types a name', (p) => p.pagina.type('#apelido', 'Nova'), 'typed'],
    ['opens another saved server', (p) => p.pagina.click(`.servidor[title="${RESERVA}"] b`), 'other'],
    ['removes another saved server', (p) => p.pagina.click(`.servidor[title="${RESERVA}"] .tirar`), 'typed'],
    ['removes this server', (p) => p.pagina.click('.servidor:last-child .tirar'), 'typed'],
  ];
  const momentos = [
    ['during the countdown', async () => {}],
    ['while a check is out', async (p) => {
      await p.pagina.clock.runFor(2000);
      await p.esperarChamadas(3);
    }],
  ];
  for (const [acao, fazer, fim] of acoes) {
    for (const [quando, antes] of momentos) {
      test(`the operator ${acao} ${quando}`, async () => {
        const { s, p } = await partida(RECUSADO);
        await antes(p);
        const feitos = await testesDe(p, s);
        await fazer(p);
        assert.equal((await linha(p)).visivel, false);
        if (feitos === 2) {
          // The check the operator overtook answers: the chooser stays theirs.
          await p.resolver(s, { base: s, papel: 'playout' });
        }
        await p.pagina.clock.runFor(120000);
        assert.equal(await testesDe(p, s), feitos);
        const vistas = await p.vistas();
        if (fim === 'other') assert.deepEqual(vistas, { escolha: false, conectando: true, nome: 'Reserva' });
        else assert.equal(vistas.escolha, true);
        assert.deepEqual(telas(), [], 'the window did not go to the server');
        await p.fechar();
      });
    }
  }
});
