// The rule that checks the last server again while it is down at start,
// walked in milliseconds.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  PAUSA_MAXIMA_MS, PRIMEIRA_PAUSA_MS, Religamento, pausaDepois, servidorFora, textoDaEspera,
} from '../religar.mjs';

const RECUSADO = 'O servidor não respondeu (io: Connection refused (os error 111)).';

describe('which failures are an outage worth waiting out', () => {
  const casos = [
    [RECUSADO, true],
    ['O servidor não respondeu (io: No route to host (os error 113)).', true],
    ['O servidor não respondeu (timeout: global).', true],
    ['O servidor não respondeu (http status: 502).', true],
    ['O servidor não respondeu (http status: 503).', true],
    ['O servidor não respondeu (http status: 500).', true],
    ['O servidor não respondeu (host not found).', true],
    ['O servidor não respondeu (connection failed).', true],
    ['timeout: global', true],
    ['body data reading stalled', true],
    ['O servidor não respondeu (http status: 404).', false],
    ['O servidor não respondeu (http status: 5000).', false],
    ['O servidor não respondeu (http: invalid uri character).', false],
    ['O servidor não respondeu (TLS required, but transport is unsecured).', false],
    ['O servidor não respondeu (too many redirects).', false],
    ['O servidor não respondeu (protocol: bad response).', false],
    ['Isso não é um servidor Orvane.', false],
    ['io: stream did not contain valid UTF-8', false],
    ['the response body is larger than request limit: 10485760', false],
    ['O nome do servidor só pode ter letras sem acento, números, pontos e hífens.', false],
    ['Esse endereço não abre nesta janela.', false],
    // Another text that merely holds an outage's words.
    ['Nota: O servidor não respondeu (io: x).', false],
  ];
  for (const [erro, fora] of casos) {
    test(`${erro} → ${fora ? 'checked again' : 'left as it is'}`, () => {
      assert.equal(servidorFora(erro), fora);
    });
  }
});

test('the pauses double from the first up to the longest, and stay there', () => {
  const pausas = [1, 2, 3, 4, 5, 6, 50, 2000].map(pausaDepois);
  assert.deepEqual(pausas, [2000, 4000, 8000, 16000, 30000, 30000, 30000, 30000]);
  assert.equal(pausas[0], PRIMEIRA_PAUSA_MS);
  assert.equal(pausas.at(-1), PAUSA_MAXIMA_MS);
});

test('the wait counts down in whole seconds, waking when the figure changes, then checks once', () => {
  const regra = new Religamento('playout');
  assert.deepEqual(regra.falhou(RECUSADO, 10000), { acao: 'esperar' });
  const passos = [
    [10000, { acao: 'contar', segundos: 2, acordarEm: 1000 }],
    [10001, { acao: 'contar', segundos: 2, acordarEm: 999 }],
    [10999, { acao: 'contar', segundos: 2, acordarEm: 1 }],
    [11000, { acao: 'contar', segundos: 1, acordarEm: 1000 }],
    [11950, { acao: 'contar', segundos: 1, acordarEm: 50 }],
    [12000, { acao: 'conferir' }],
    // One check at a time: the next waits for this one's answer.
    [12001, { acao: 'nada' }],
    [99000, { acao: 'nada' }],
  ];
  for (const [agora, esperado] of passos) assert.deepEqual(regra.passou(agora), esperado, `at ${agora} ms`);

  // A timer that fires late still checks at once.
  assert.deepEqual(regra.falhou(RECUSADO, 100000), { acao: 'esperar' });
  assert.deepEqual(regra.passou(103999), { acao: 'contar', segundos: 1, acordarEm: 1 });
  assert.deepEqual(regra.passou(130000), { acao: 'conferir' });
});

test('each failure in a row waits longer, as the pauses say', () => {
  const regra = new Religamento('playout');
  let agora = 0;
  const esperas = [];
  for (let i = 0; i < 7; i++) {
    regra.falhou(RECUSADO, agora);
    const { segundos } = regra.passou(agora);
    esperas.push(segundos);
    agora += segundos * 1000;
    assert.deepEqual(regra.passou(agora), { acao: 'conferir' });
    agora += 3000;  // the check's own time
  }
  assert.deepEqual(esperas, [2, 4, 8, 16, 30, 30, 30]);
});

describe('how the checking ends', () => {
  const casos = [
    {
      nome: 'the server answers with this product',
      fim: (r) => r.respondeu('playout'),
      esperado: { acao: 'abrir' },
    },
    {
      nome: 'the server answers with another role',
      fim: (r) => r.respondeu('ingest'),
      esperado: { acao: 'outro-papel' },
    },
    {
      nome: 'a role that is no text',
      fim: (r) => r.respondeu(['playout']),
      esperado: { acao: 'outro-papel' },
    },
    {
      nome: 'the failure changes to one that is no outage',
      fim: (r) => r.falhou('O servidor não respondeu (http status: 404).', 5000),
      esperado: { acao: 'parar' },
    },
  ];
  for (const c of casos) {
    test(`${c.nome}: ${c.esperado.acao}, and nothing more`, () => {
      const regra = new Religamento('playout');
      regra.falhou(RECUSADO, 0);
      assert.deepEqual(regra.passou(2000), { acao: 'conferir' });
      assert.deepEqual(c.fim(regra), c.esperado);
      assert.equal(regra.parado, true);
      assert.deepEqual(regra.passou(60000), { acao: 'nada' });
      assert.deepEqual(regra.falhou(RECUSADO, 60000), { acao: 'nada' });
      assert.deepEqual(regra.respondeu('playout'), { acao: 'nada' });
    });
  }

  test('a first failure that is no outage never waits', () => {
    const regra = new Religamento('playout');
    assert.deepEqual(regra.falhou('Isso não é um servidor Orvane.', 0), { acao: 'parar' });
    assert.deepEqual(regra.passou(60000), { acao: 'nada' });
  });

  const momentos = [
    ['while it waits', (r) => r.passou(1000)],
    ['while a check is out', (r) => r.passou(2000)],
  ];
  for (const [quando, antes] of momentos) {
    test(`the operator takes over ${quando}: the check's answer, whatever it is, changes nothing`, () => {
      for (const resposta of [(r) => r.respondeu('playout'), (r) => r.falhou(RECUSADO, 2500)]) {
        const regra = new Religamento('playout');
        regra.falhou(RECUSADO, 0);
        antes(regra);
        regra.operador();
        assert.deepEqual(resposta(regra), { acao: 'nada' });
        assert.deepEqual(regra.passou(60000), { acao: 'nada' });
      }
    });
  }
});

test('the countdown reads as a sentence, one second singular', () => {
  assert.equal(textoDaEspera(1), 'Tentando de novo em 1 segundo.');
  assert.equal(textoDaEspera(2), 'Tentando de novo em 2 segundos.');
  assert.equal(textoDaEspera(30), 'Tentando de novo em 30 segundos.');
});
