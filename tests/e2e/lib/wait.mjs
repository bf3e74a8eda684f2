// Every wait in the end-to-end tests is a poll with a deadline, so a missing feature fails a
// test with a message instead of hanging the run.

/** Thrown by a check when waiting longer cannot help (the process waited on has ended). */
export class GiveUp extends Error {}

/**
 * Calls `check` until it returns a truthy value and returns that value. Errors thrown by `check`
 * count as "not yet", except GiveUp, which ends the wait at once. On timeout, throws with `what`
 * and the last value or error seen.
 */
export async function waitFor(check, { what, timeoutMs = 10_000, intervalMs = 100 }) {
  const deadline = Date.now() + timeoutMs;
  let last;
  for (;;) {
    try {
      const value = await check();
      if (value) return value;
      last = value;
    } catch (error) {
      if (error instanceof GiveUp) throw error;
      last = error;
    }
    if (Date.now() >= deadline) {
      const seen = last instanceof Error ? last.message : JSON.stringify(last);
      throw new Error(`timed out after ${timeoutMs} ms waiting for ${what} (last seen: ${seen})`);
    }
    await sleep(intervalMs);
  }
}

/** Rejects with a message naming `what` when `promise` has not settled within `timeoutMs`. */
export function withTimeout(promise, timeoutMs, what) {
  let timer;
  const timeout = new Promise((_, reject) => {
    timer = setTimeout(
      () => reject(new Error(`timed out after ${timeoutMs} ms: ${what}`)),
      timeoutMs,
    );
  });
  return Promise.race([promise, timeout]).finally(() => clearTimeout(timer));
}

export function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}
