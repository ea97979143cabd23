// Taking a window to a server's screen, as the start page does once the
// operator has chosen a server.
import { until } from './wait.js'

// Navigates the window's `page` to `address` and waits until it has loaded.
export async function openScreen(page, address) {
  await page.act(`location.href = ${JSON.stringify(address)}`)
  await page.waitForAddress('the server screen', (a) => a === address)
  await until('the server screen to load', async () =>
    (await page.evaluate('document.readyState')) === 'complete')
}
