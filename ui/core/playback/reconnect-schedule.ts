/**
 * Steps between reconnect attempts: quick at first, then every 30 s for as long as it takes.
 * Each wait is drawn around its step, so that listeners dropped by the same outage do not come
 * back in lockstep.
 */
const reconnectStepsMs = [1000, 2000, 4000, 8000, 16000, 30000] as const;
const longestWaitMs = 30_000;

/** A number in [0, 1): Math.random, or a seeded source in tests. */
export type Random = () => number;

/**
 * The wait before the attempt that follows `failures` failures in a row (1 or more): a random
 * 0–1 s after a drop, then uniform in [0.5, 1.5] × the step, never longer than 30 s.
 */
export function reconnectWaitMs(failures: number, random: Random): number {
  if (failures <= 1) return Math.floor(random() * 1000);
  const step = reconnectStepsMs[Math.min(failures, reconnectStepsMs.length) - 1];
  const shortest = step / 2;
  const longest = Math.min(step * 1.5, longestWaitMs);
  return Math.floor(shortest + random() * (longest - shortest));
}

/** For this long after a drop, probes ask whether the stream is back between the attempts. */
export const probingAfterDropMs = 30_000;

/** The time between two probes: 2–4 s, drawn anew each time. */
export const probeIntervalMs = (random: Random): number => Math.floor(2000 + random() * 2000);

/**
 * A stream that played this long counts as a success: the next drop starts the schedule over.
 * A start that drops sooner is one more failure, so a server that cuts every listener after a
 * few seconds meets a growing wait.
 */
export const steadyPlayMs = 30_000;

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
