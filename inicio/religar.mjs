// The last server checked again while it is down at start: a station often
// boots before its server, and should come on air by itself once that
// answers. Fed with what happened and when; it returns what to do, and reads
// no clock of its own.

export const PRIMEIRA_PAUSA_MS = 2000;
export const PAUSA_MAXIMA_MS = 30000;

// The check's texts for a server that is not there now but may be soon: no
// connection, no answer in time, a gateway or a restarting server. A wrong
// address, another kind of server or a refused address stays as it is.
const FORA_DO_AR = [
  /^O servidor não respondeu \(io: /,
  /^O servidor não respondeu \(timeout: /,
  /^O servidor não respondeu \(http status: 5\d\d\)\.$/,
  /^O servidor não respondeu \(host not found\)\.$/,
  /^O servidor não respondeu \(connection failed\)\.$/,
  /^timeout: global$/,
  /^body data reading stalled$/,
];

export const servidorFora = (erro) => FORA_DO_AR.some((padrao) => padrao.test(erro));

// 2 s, 4 s, 8 s, 16 s, then every 30 s.
export const pausaDepois = (falhas) =>
  Math.min(PRIMEIRA_PAUSA_MS * 2 ** (falhas - 1), PAUSA_MAXIMA_MS);

export function textoDaEspera(segundos) {
  return 'Tentando de novo em ' + segundos + (segundos === 1 ? ' segundo.' : ' segundos.');
}
export const TEXTO_CONFERINDO = 'Tentando de novo agora…';

export class Religamento {
  #produto;
  #falhas = 0;
  #proxima = 0;
  #estado = 'esperando';

  constructor(produto) {
    this.#produto = produto;
  }

  get parado() {
    return this.#estado === 'parado';
  }

  // A check failed with `erro`: 'esperar' for the next, or 'parar' when the
  // failure is not an outage; 'nada' once stopped, so a check that the
  // operator overtook changes nothing on the page.
  falhou(erro, agora) {
    if (this.parado) return { acao: 'nada' };
    if (!servidorFora(erro)) {
      this.#estado = 'parado';
      return { acao: 'parar' };
    }
    this.#falhas += 1;
    this.#proxima = agora + pausaDepois(this.#falhas);
    this.#estado = 'esperando';
    return { acao: 'esperar' };
  }

  // What the page does at `agora`: 'conferir' once the pause is over, else
  // 'contar' with the whole seconds left and the time to the next change.
  passou(agora) {
    if (this.#estado !== 'esperando') return { acao: 'nada' };
    const falta = this.#proxima - agora;
    if (falta <= 0) {
      this.#estado = 'conferindo';
      return { acao: 'conferir' };
    }
    const segundos = Math.ceil(falta / 1000);
    return { acao: 'contar', segundos, acordarEm: falta - (segundos - 1) * 1000 };
  }

  // The server answered with `papel`: open it if it is this product's.
  respondeu(papel) {
    if (this.parado) return { acao: 'nada' };
    this.#estado = 'parado';
    return { acao: papel === this.#produto ? 'abrir' : 'outro-papel' };
  }

  // The operator typed, chose or removed a server: the chooser is theirs.
  operador() {
    this.#estado = 'parado';
  }
}
