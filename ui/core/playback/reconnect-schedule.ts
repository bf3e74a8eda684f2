/** Waits between reconnect attempts: quick at first, then every 30 s for as long as it takes. */
const reconnectDelaysMs = [1000, 2000, 4000, 8000, 16000, 30000] as const;

/** The wait before the attempt that follows `failures` failures in a row (1 or more). */
export function reconnectDelayMs(failures: number): number {
  const index = Math.min(Math.max(failures, 1), reconnectDelaysMs.length) - 1;
  return reconnectDelaysMs[index];
}

/**
 * The address of attempt `attempt`: the user's own request (0) takes the primary stream, and
 * reconnect attempts alternate fallback, primary, fallback… A station without a fallback only
 * ever uses its primary.
 */
export function attemptAddress(attempt: number, primary: string, fallback: string): string {
  return attempt % 2 === 1 && fallback ? fallback : primary;
}

/** A fresh address for every request, so no cached part of the live stream is replayed. */
export function freshStreamAddress(address: string, now: number): string {
  return `${address}${address.includes('?') ? '&' : '?'}ts=${now}`;
}
