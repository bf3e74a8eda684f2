import { afterEach, describe, expect, it, vi } from 'vitest';
import { seededRandom } from '../../test/seeded-random';
import { reconnectWaitMs } from './reconnect-schedule';
import { StreamWatch } from './stream-watch';
import { probeStream } from './stream-probe';

vi.mock('./stream-probe', () => ({ probeStream: vi.fn(async () => false) }));

const draws = 2000;

describe('the wait before each reconnect attempt', () => {
  // Listeners dropped by the same outage must spread over the whole range, not meet at one time.
  it.each([
    [1, 0, 1000],
    [2, 1000, 3000],
    [3, 2000, 6000],
    [4, 4000, 12000],
    [5, 8000, 24000],
    [6, 15000, 30000],
    [40, 15000, 30000],
  ])('after %i failure(s) in a row: drawn over [%i, %i) ms', (failures, shortest, longest) => {
    const random = seededRandom(failures);
    const waits = Array.from({ length: draws }, () => reconnectWaitMs(failures, random));
    expect(Math.min(...waits)).toBeGreaterThanOrEqual(shortest);
    expect(Math.max(...waits)).toBeLessThan(longest);
    // Every tenth of the range is drawn about equally often.
    const tenths = Array(10).fill(0);
    for (const wait of waits)
      tenths[Math.floor(((wait - shortest) / (longest - shortest)) * 10)] += 1;
    for (const count of tenths) expect(count).toBeGreaterThan(draws / 10 / 2);
  });
});

describe('the probes while waiting', () => {
  afterEach(() => {
    vi.useRealTimers();
    vi.mocked(probeStream).mockReset();
  });

  /** When each probe ran, in ms from the start of a wait that no probe ends. */
  async function probeTimes(delayMs: number, probeForMs: number, seed: number) {
    vi.useFakeTimers();
    const start = Date.now();
    const times: number[] = [];
    vi.mocked(probeStream).mockImplementation(async () => {
      times.push(Date.now() - start);
      return false;
    });
    const retry = vi.fn();
    new StreamWatch(seededRandom(seed)).waitForRetry(
      { delayMs, probeForMs },
      () => 'http://radio.test/live',
      retry,
    );
    await vi.advanceTimersByTimeAsync(delayMs);
    expect(retry).toHaveBeenCalledTimes(1);
    return times;
  }

  it.each([
    ['a whole wait in the first 30 s', 24_000, 24_000, 5],
    ['a wait that the first 30 s end early', 24_000, 10_000, 2],
  ])('%s: every 2–4 s, drawn anew', async (_case, delayMs, probeForMs, atLeast) => {
    const times = await probeTimes(delayMs, probeForMs, 7);
    expect(times.length).toBeGreaterThanOrEqual(atLeast);
    expect(times.at(-1)).toBeLessThan(probeForMs);
    const gaps = times.map((time, index) => time - (times[index - 1] ?? 0));
    for (const gap of gaps) {
      expect(gap).toBeGreaterThanOrEqual(2000);
      expect(gap).toBeLessThan(4000);
    }
    expect(new Set(gaps).size).toBeGreaterThan(1);
  });

  it('later in an outage no probe runs', async () => {
    expect(await probeTimes(22_000, 0, 3)).toEqual([]);
  });

  it('a probe that finds the stream ends the wait', async () => {
    vi.useFakeTimers();
    vi.mocked(probeStream).mockResolvedValue(true);
    const retry = vi.fn();
    new StreamWatch(() => 0.5).waitForRetry(
      { delayMs: 20_000, probeForMs: 20_000 },
      () => 'x',
      retry,
    );
    await vi.advanceTimersByTimeAsync(3000);
    expect(retry).toHaveBeenCalledTimes(1);
    await vi.advanceTimersByTimeAsync(20_000);
    expect(retry).toHaveBeenCalledTimes(1);
  });
});
