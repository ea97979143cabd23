// Waiting for a condition with a deadline, instead of sleeping.
import { setTimeout as delay } from 'node:timers/promises'

// Calls `probe` until it returns something other than undefined, null or
// false, and returns that. A probe that throws counts as "not yet"; its last
// error is part of the failure message.
export async function until(what, probe, { timeout = 20000, interval = 50 } = {}) {
  const deadline = Date.now() + timeout
  let last
  for (;;) {
    try {
      const value = await probe()
      if (value !== undefined && value !== null && value !== false) return value
      last = undefined
    } catch (error) {
      last = error
    }
    if (Date.now() >= deadline) {
      const cause = last ? ` (last error: ${last.message ?? last})` : ''
      throw new Error(`gave up after ${timeout} ms waiting for ${what}${cause}`)
    }
    await delay(interval)
  }
}

// The promise's outcome, or a failure naming `what` once `timeout` has passed.
export async function within(what, promise, timeout = 20000) {
  let timer
  const expired = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`gave up after ${timeout} ms waiting for ${what}`)), timeout)
  })
  try {
    return await Promise.race([promise, expired])
  } finally {
    clearTimeout(timer)
  }
}
