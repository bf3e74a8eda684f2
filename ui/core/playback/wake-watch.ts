/** How often the watch looks at the clock. */
const tickMs = 5_000;
/** A tick this much later than asked means the system slept (or the page was frozen) meanwhile. */
export const sleptLatenessMs = 10_000;

/**
 * Calls `onWake` when the system resumes from sleep: the page learns of it only because its
 * timers fire far later, by the wall clock, than they were set for.
 */
export function watchForWaking(onWake: () => void, now: () => number = Date.now): () => void {
  let last = now();
  const ticker = setInterval(() => {
    const current = now();
    if (current - last >= tickMs + sleptLatenessMs) onWake();
    last = current;
  }, tickMs);
  return () => clearInterval(ticker);
}
