// A scripted HTTP server on a loopback port of its own, standing in for a
// broadcast server: it serves the pages a test gives it and records every
// request.
import http from 'node:http'
import { until } from './wait.js'

// `routes` maps a path (without query) to a page: a string of HTML, or a
// function (request record, response) that answers itself or returns
// { status, headers, body }. Unknown paths get 404. `port` reuses the
// address of a server that has stopped.
export async function startServer(routes = {}, { port = 0 } = {}) {
  const requests = []
  const server = http.createServer((req, res) => {
    const chunks = []
    req.on('data', (chunk) => chunks.push(chunk))
    req.on('end', async () => {
      const url = new URL(req.url, 'http://127.0.0.1')
      const record = {
        method: req.method,
        path: url.pathname,
        query: url.search,
        headers: req.headers,
        body: Buffer.concat(chunks).toString('utf8'),
        time: Date.now(),
      }
      requests.push(record)
      let page = routes[url.pathname]
      if (typeof page === 'function') page = await page(record, res)
      if (res.headersSent || res.writableEnded) return
      if (page === undefined) page = { status: 404, body: 'não encontrado' }
      if (typeof page === 'string') page = { body: page }
      res.writeHead(page.status ?? 200, {
        'content-type': 'text/html; charset=utf-8',
        'cache-control': 'no-store',
        ...page.headers,
      })
      res.end(page.body ?? '')
    })
  })
  server.keepAliveTimeout = 500
  await new Promise((resolve) => server.listen(port, '127.0.0.1', resolve))
  const origin = `http://127.0.0.1:${server.address().port}`
  return {
    origin,
    url: (path) => origin + path,
    requests,
    routes,
    requestsTo: (path) => requests.filter((r) => r.path === path),
    waitForRequest: (what, matches, options) => until(what, () => requests.find(matches), options),
    stop: () => new Promise((resolve) => {
      server.close(resolve)
      server.closeAllConnections()
    }),
  }
}
