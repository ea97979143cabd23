// What every page test needs: the start page served as the application serves
// it, a loopback "broadcast server" to be navigated to, Debian's Chromium, and
// a scripted stand-in for the native bridge.
import { spawn } from 'node:child_process';
import { accessSync, constants } from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const INICIO = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');

export const ACENTO = {
  playout: 'rgb(34, 166, 77)',
  ingest: 'rgb(216, 60, 65)',
  gc: 'rgb(217, 140, 26)',
  padrao: 'rgb(47, 111, 208)',
};

function chromiumNoPath() {
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    const exe = path.join(dir, 'chromium');
    try {
      accessSync(exe, constants.X_OK);
      return exe;
    } catch {}
  }
  throw new Error('chromium not found on PATH');
}

function ouvir(servidor) {
  return new Promise((ok) => {
    servidor.listen(0, '127.0.0.1', () => ok(`http://127.0.0.1:${servidor.address().port}`));
  });
}

// The start page and its images as the application serves them: a small
// server built from the program's own asset table (native/tests/start_page),
// which the build names in ORVANE_ASSET_SERVER.
function servirInicio() {
  const programa = process.env.ORVANE_ASSET_SERVER ||
    path.resolve(INICIO, '../build/tests/asset_server');
  const processo = spawn(programa, [], { stdio: ['ignore', 'pipe', 'inherit'] });
  const endereco = new Promise((ok, falha) => {
    processo.once('error', falha);
    processo.once('exit', (status) => falha(new Error(`${programa} saiu com ${status}`)));
    processo.stdout.once('data', (linha) => ok(String(linha).trim()));
  });
  return { processo, endereco };
}

// The broadcast server's own screen: it notes every path it was asked for.
function servirServidor(pedidos) {
  return http.createServer((pedido, resposta) => {
    pedidos.push(pedido.url);
    resposta.writeHead(200, { 'Content-Type': 'text/html' });
    resposta.end('<!doctype html><title>Tela do servidor</title><p>tela</p>');
  });
}

// Installed before the page's scripts. `roteiro.produto` and each entry of
// `roteiro.testes` (keyed by `endereco`) is {ok: value}, {erro: value} or
// 'pendente'; a pending call waits in window.__pendentes until the test
// settles it. Every call is noted in window.__chamadas.
function ponteFalsa(roteiro) {
  window.__chamadas = [];
  window.__pendentes = {};
  const responder = (chave, resposta) => {
    if (resposta === 'pendente') {
      return new Promise((ok, falha) => {
        (window.__pendentes[chave] ||= []).push({ ok, falha });
      });
    }
    if (resposta && 'ok' in resposta) return Promise.resolve(resposta.ok);
    if (resposta && 'erro' in resposta) return Promise.reject(resposta.erro);
    return Promise.reject(`sem resposta no roteiro para ${chave}`);
  };
  window.shell = {
    invoke(nome, args) {
      window.__chamadas.push(args === undefined ? [nome] : [nome, args]);
      if (nome === 'produto') return responder(nome, roteiro.produto);
      if (nome === 'testar_servidor') return responder(args.endereco, roteiro.testes[args.endereco]);
      return Promise.reject(`Command ${nome} not found`);
    },
  };
}

export async function montarAmbiente() {
  const navegador = await chromium.launch({
    executablePath: chromiumNoPath(),
    args: [
      '--disable-gpu',
      '--disable-background-networking',
      '--disable-component-update',
      '--no-first-run',
      '--disable-sync',
    ],
  });
  const inicio = servirInicio();
  const site = await inicio.endereco;
  const pedidos = [];
  const servidor = servirServidor(pedidos);
  const ambiente = {
    navegador,
    site,
    servidor: await ouvir(servidor),
    pedidos,
    async fechar() {
      await navegador.close();
      inicio.processo.kill();
      servidor.close();
    },
  };
  return ambiente;
}

const INICIO_DO_RELOGIO = Date.UTC(2026, 0, 1);

// Opens the start page in a fresh profile. `lista` is written under
// "orvane-servidores" as is when it is text, as JSON otherwise. With
// `relogio` the page's timers and clock are the test's, moved on by
// `pagina.clock.runFor`.
export async function abrirPagina(ambiente, {
  produto = { ok: 'playout' },
  testes = {},
  lista,
  ultimo,
  consulta = '',
  tamanho = { width: 1000, height: 800 },
  relogio = false,
} = {}) {
  const itens = [];
  if (lista !== undefined) {
    itens.push({
      name: 'orvane-servidores',
      value: typeof lista === 'string' ? lista : JSON.stringify(lista),
    });
  }
  if (ultimo !== undefined) itens.push({ name: 'orvane-ultimo', value: ultimo });
  const contexto = await ambiente.navegador.newContext({
    viewport: tamanho,
    storageState: { cookies: [], origins: [{ origin: ambiente.site, localStorage: itens }] },
  });
  await contexto.addInitScript(ponteFalsa, { produto, testes });
  if (relogio) await contexto.clock.install({ time: INICIO_DO_RELOGIO });
  const pagina = await contexto.newPage();
  const erros = [];
  pagina.on('pageerror', (e) => erros.push(e));
  await pagina.goto(`${ambiente.site}/index.html${consulta}`);
  // Time stands still from here on but for the test's own moves.
  if (relogio) await contexto.clock.pauseAt(INICIO_DO_RELOGIO + 1000);
  return new Pagina(ambiente, contexto, pagina, erros);
}

export class Pagina {
  constructor(ambiente, contexto, pagina, erros) {
    Object.assign(this, { ambiente, contexto, pagina, erros });
  }

  // The product has been taken on once the body carries its class; a page
  // whose `produto` failed never gets there.
  async produtoAplicado() {
    await this.pagina.waitForFunction(() => document.body.className !== '');
  }

  chamadas() {
    return this.pagina.evaluate(() => window.__chamadas);
  }

  async esperarChamadas(n) {
    await this.pagina.waitForFunction((k) => window.__chamadas.length >= k, n);
    return this.chamadas();
  }

  // Settles the oldest pending call for `chave`.
  async resolver(chave, valor) {
    await this.pagina.waitForFunction((c) => window.__pendentes[c]?.length > 0, chave);
    await this.pagina.evaluate(([c, v]) => window.__pendentes[c].shift().ok(v), [chave, valor]);
  }

  async rejeitar(chave, valor) {
    await this.pagina.waitForFunction((c) => window.__pendentes[c]?.length > 0, chave);
    await this.pagina.evaluate(([c, v]) => window.__pendentes[c].shift().falha(v), [chave, valor]);
  }

  armazenado(chave) {
    return this.pagina.evaluate((c) => localStorage.getItem(c), chave);
  }

  // Storage of the start page's origin, readable also after the page left it.
  async armazenamento() {
    const estado = await this.contexto.storageState();
    const origem = estado.origins.find((o) => o.origin === this.ambiente.site);
    return Object.fromEntries((origem?.localStorage || []).map((i) => [i.name, i.value]));
  }

  botao() {
    return this.pagina.$eval('#abrir', (b) => ({ ativo: !b.disabled, texto: b.textContent }));
  }

  mensagem() {
    return this.pagina.$eval('#msg', (m) => ({
      blocos: m.children.length,
      classe: m.firstElementChild?.className ?? null,
      texto: m.textContent,
    }));
  }

  linhas() {
    return this.pagina.$$eval('#lista > *', (rs) => rs.map((r) => ({
      classe: r.className,
      titulo: r.title,
      partes: [...r.childNodes].map((n) => [n.nodeName.toLowerCase(), n.className || '', n.textContent]),
    })));
  }

  vistas() {
    return this.pagina.evaluate(() => ({
      escolha: getComputedStyle(document.getElementById('escolha')).display !== 'none',
      conectando: getComputedStyle(document.getElementById('conectando')).display !== 'none',
      nome: document.getElementById('conectando-nome').textContent,
    }));
  }

  // Waits for the window to show the broadcast server's screen at `url`.
  async navegouPara(url) {
    await this.pagina.waitForURL(url);
    await this.pagina.waitForLoadState('load');
  }

  fechar() {
    return this.contexto.close();
  }
}

export const BOTAO = {
  esperando: { ativo: false, texto: 'DIGITE O ENDEREÇO DO SERVIDOR' },
  pronto: { ativo: true, texto: 'CLIQUE AQUI PARA ABRIR' },
  conferindo: { ativo: false, texto: 'CONFERINDO O SERVIDOR…' },
};
