// Saving a server through the start page, as the operator does, for the
// tests of what survives the program's end and a second instance.

// A broadcast server that answers the probe until `refuse()` is called, and
// calls `onOpened` when the start page opens it, right after the page saved it.
export async function broadcastServer(bed, onOpened = () => {}) {
  let answering = true
  const server = await bed.server({
    '/api/papel': () => answering
      ? { headers: { 'content-type': 'application/json' }, body: '{"papel":"playout"}' }
      : { status: 503, body: 'fora do ar' },
    '/': () => {
      onOpened()
      return '<title>servidor</title>'
    },
  })
  server.refuse = () => { answering = false }
  return server
}

// Types the server's address and a nickname into the start page and opens
// it; the page leaves for the server once it has saved it.
export async function saveThroughThePage(page, server, apelido) {
  await page.evaluate(`(() => {
    const set = (id, value) => {
      const field = document.getElementById(id)
      field.value = value
      field.dispatchEvent(new Event('input', { bubbles: true }))
    }
    set('apelido', ${JSON.stringify(apelido)})
    set('endereco', ${JSON.stringify(server.origin)})
  })()`)
  await page.act("document.getElementById('abrir').click()")
}
