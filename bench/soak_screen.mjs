// A stand-in for a busy broadcast server on loopback: its screen changes its
// DOM several times a second, polls an API every 500 ms, keeps a WebSocket and
// an EventSource open, animates, and opens a report window every minute that
// it closes through its handle 5 s later; it reloads itself when its API has
// failed for 3 s. The soak makes it go away, or answer 503, for a while. Every request is counted per browser, so that the
// soak can tell when each candidate came back after an outage.
import http from 'node:http'
import { createRequire } from 'node:module'
import path from 'node:path'
import { fileURLToPath } from 'node:url'

const here = path.dirname(fileURLToPath(import.meta.url))
const require = createRequire(path.join(here, '../native/tests/app/package.json'))
const { WebSocketServer } = require('ws')

const screen = `<!doctype html>
<html lang="pt-BR"><head><meta charset="utf-8"><title>Tela do servidor</title>
<style>
  body { margin: 0; font: 14px sans-serif; background: #2a6f3a; color: #fff; }
  header { display: flex; gap: 2em; padding: 8px 16px; background: #1d4f29; }
  #ao-vivo { width: 14px; height: 14px; border-radius: 50%; background: #e33;
             animation: pulso 1s ease-in-out infinite alternate; }
  @keyframes pulso { from { opacity: 0.2; transform: scale(0.8) } to { opacity: 1; transform: scale(1.2) } }
  #barra { height: 6px; background: #9d9; width: 30%; animation: corre 4s linear infinite; }
  @keyframes corre { from { margin-left: 0 } to { margin-left: 70% } }
  #grade { display: grid; grid-template-columns: repeat(8, 1fr); gap: 4px; padding: 16px; }
  #grade div { background: #245f32; padding: 6px; border-radius: 4px; }
  #grade div.alto { background: #7a2a2a; }
</style></head>
<body>
<header><div id="ao-vivo"></div><span id="relogio"></span><span id="api"></span>
<span id="ws"></span><span id="sse"></span></header>
<div id="barra"></div>
<div id="grade"></div>
<script>
  const grade = document.getElementById('grade')
  const cells = []
  for (let i = 0; i < 64; ++i) {
    const cell = document.createElement('div')
    grade.appendChild(cell)
    cells.push(cell)
  }
  // Levels of the channels, several times a second.
  setInterval(() => {
    for (let i = 0; i < 8; ++i) {
      const cell = cells[Math.floor(Math.random() * cells.length)]
      const level = Math.round(Math.random() * 100)
      cell.textContent = 'canal ' + level + ' dB'
      cell.className = level > 90 ? 'alto' : ''
    }
  }, 200)
  setInterval(() => { document.getElementById('relogio').textContent = new Date().toISOString() }, 100)
  // As a real screen does, it reloads itself once its server has failed it
  // for 3 s: that load is what meets the outage.
  let failures = 0
  setInterval(async () => {
    try {
      const answer = await fetch('/api/estado', { cache: 'no-store' })
      if (!answer.ok) throw new Error(answer.status)
      document.getElementById('api').textContent = 'fila ' + (await answer.json()).fila
      failures = 0
    } catch {
      if (++failures === 6) location.reload()
    }
  }, 500)
  const socket = () => {
    const ws = new WebSocket('ws://' + location.host + '/ws')
    ws.onmessage = (m) => { document.getElementById('ws').textContent = 'ws ' + m.data }
    ws.onclose = () => setTimeout(socket, 1000)
  }
  socket()
  const events = new EventSource('/eventos')
  events.onmessage = (m) => { document.getElementById('sse').textContent = 'sse ' + m.data }
  setInterval(() => {
    const report = window.open('/popup', 'relatorio')
    if (report) setTimeout(() => report.close(), 5000)
  }, 60000)
</script></body></html>`

const popup = `<!doctype html><html lang="pt-BR"><head><meta charset="utf-8"><title>Relatório</title></head>
<body style="background:#333;color:#fff"><h1>Relatório</h1><p id="t"></p>
<script>setInterval(() => { document.getElementById('t').textContent = Date.now() }, 250)</script></body></html>`

// What the server answers: 'up', 'unavailable' (503 to everything) or, while
// it is away, nothing at all: its port refuses connections.
export async function startScreenServer() {
  let mode = 'up'
  let queue = 0
  const lastSeen = new Map()  // browser -> time of its last request
  const sockets = new Set()
  const browserOf = (req) => (/Chrome\//.test(req.headers['user-agent'] ?? '') ? 'chromium' : 'app')

  const server = http.createServer((req, res) => {
    lastSeen.set(`${browserOf(req)} ${req.url.split('?')[0]}`, Date.now())
    if (mode === 'unavailable') {
      res.writeHead(503, { 'content-type': 'text/html; charset=utf-8' })
      res.end('<!doctype html><title>Manutenção</title><h1>Serviço indisponível</h1>')
      return
    }
    const headers = { 'cache-control': 'no-store' }
    if (req.url === '/' || req.url.startsWith('/?')) {
      res.writeHead(200, { ...headers, 'content-type': 'text/html; charset=utf-8' })
      res.end(screen)
    } else if (req.url.startsWith('/popup')) {
      res.writeHead(200, { ...headers, 'content-type': 'text/html; charset=utf-8' })
      res.end(popup)
    } else if (req.url.startsWith('/api/papel')) {
      // What the application's server check asks before it opens a server.
      res.writeHead(200, { ...headers, 'content-type': 'application/json' })
      res.end('{"papel":"playout"}')
    } else if (req.url.startsWith('/api/estado')) {
      res.writeHead(200, { ...headers, 'content-type': 'application/json' })
      res.end(JSON.stringify({ fila: ++queue % 50, hora: Date.now() }))
    } else if (req.url.startsWith('/eventos')) {
      res.writeHead(200, { ...headers, 'content-type': 'text/event-stream' })
      const tick = setInterval(() => res.write(`data: ${Date.now()}\n\n`), 1000)
      res.on('close', () => clearInterval(tick))
    } else {
      res.writeHead(404, headers)
      res.end()
    }
  })
  server.keepAliveTimeout = 2000
  server.on('connection', (socket) => {
    sockets.add(socket)
    socket.on('close', () => sockets.delete(socket))
  })
  const wss = new WebSocketServer({ noServer: true })
  server.on('upgrade', (req, socket, head) => {
    if (mode !== 'up' || !req.url.startsWith('/ws')) return socket.destroy()
    wss.handleUpgrade(req, socket, head, (ws) => {
      const tick = setInterval(() => ws.send(String(Date.now())), 250)
      ws.on('close', () => clearInterval(tick))
      ws.on('error', () => {})
    })
  })

  const listen = (port) => new Promise((resolve, reject) => {
    server.once('error', reject)
    server.listen(port, '127.0.0.1', () => resolve(server.address().port))
  })
  const port = await listen(0)
  return {
    origin: `http://127.0.0.1:${port}`,
    // When `browser` last asked for `path` (a path without query).
    lastSeen: (browser, pathname) => lastSeen.get(`${browser} ${pathname}`) ?? 0,
    async setMode(next) {
      if (next === mode) return
      if (mode === 'away') await listen(port)
      mode = next
      if (mode === 'up') return
      // A restart cuts every open stream, whatever answers in the meantime.
      if (mode === 'away') server.close()
      for (const ws of wss.clients) ws.terminate()
      for (const socket of sockets) socket.destroy()
    },
    stop: () => new Promise((resolve) => {
      for (const ws of wss.clients) ws.terminate()
      server.close(resolve)
      for (const socket of sockets) socket.destroy()
    }),
  }
}
