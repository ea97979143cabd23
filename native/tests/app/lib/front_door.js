// A door in front of a server, on a loopback port of its own: closed, its
// address refuses connections as a stopped server does; opened again, it
// serves on the same port.
import net from 'node:net'

// `own` is handed the door's closing, for the end of the file.
export async function frontDoor(server, own) {
  const upstream = Number(new URL(server.origin).port)
  const sockets = new Set()
  let listener = null
  let port = 0
  const track = (socket) => {
    sockets.add(socket)
    socket.on('close', () => sockets.delete(socket))
    socket.on('error', () => {})
  }
  const door = {
    url: (path) => `http://127.0.0.1:${port}${path}`,
    async open() {
      listener = net.createServer((client) => {
        const inner = net.connect(upstream, '127.0.0.1')
        track(client)
        track(inner)
        client.pipe(inner).pipe(client)
      })
      await new Promise((resolve, reject) => {
        listener.once('error', reject)
        listener.listen(port, '127.0.0.1', resolve)
      })
      port = listener.address().port
    },
    async close() {
      const closing = listener
      listener = null
      for (const socket of sockets) socket.destroy()
      if (closing) await new Promise((resolve) => closing.close(resolve))
    },
  }
  await door.open()
  own(() => door.close())
  return door
}
