// A private X server for one test file.
import { start } from './processes.js'
import { within } from './wait.js'

// Xvfb picks a free display itself and writes its number to fd 3 once it
// accepts clients.
export async function startXvfb({ width = 1920, height = 1200 } = {}) {
  const server = start('Xvfb', ['-displayfd', '3', '-screen', '0', `${width}x${height}x24`, '-nolisten', 'tcp'], {
    stdio: ['ignore', 'ignore', 'pipe', 'pipe'],
  })
  const announced = new Promise((resolve, reject) => {
    let text = ''
    server.child.stdio[3].setEncoding('utf8')
    server.child.stdio[3].on('data', (chunk) => {
      text += chunk
      if (text.includes('\n')) resolve(text.trim())
    })
    server.exited.then(({ code, signal }) =>
      reject(new Error(`Xvfb ended before it was ready (code ${code}, signal ${signal}): ${server.stderr()}`)))
  })
  let number
  try {
    number = await within('Xvfb to announce its display', announced, 20000)
  } catch (error) {
    await server.stop()
    throw error
  }
  return {
    display: `:${number}`,
    pid: server.pid,
    exited: server.exited,
    stop: () => server.stop(),
  }
}
