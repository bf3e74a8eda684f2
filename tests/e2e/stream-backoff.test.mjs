// A stream server that accepts and cuts after 2 s, over and over: a start that does not last is
// no success, so the player waits longer and longer instead of reconnecting every few seconds.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { station } from './lib/station.mjs';
import { usePlayer } from './lib/use-player.mjs';
import { waitFor } from './lib/wait.mjs';

// Constant reconnects came every ~5 s; the growing schedule reaches waits of 15 s and more.
const GROWN_GAP_MS = 12_000;

const gapsBetween = (times) => times.slice(1).map((time, index) => time - times[index]);

describe('a flapping stream server', () => {
  const session = usePlayer('stream-backoff', { play: true });

  test('meets a growing wait between the connections', async () => {
    assert.ok(session.player);
    const since = Date.now();
    await station.control({ stream: 'cut' });
    let seen = [];
    const gaps = await waitFor(
      async () => {
        const times = (await station.stats()).streamOpenTimes.filter((time) => time >= since);
        seen = gapsBetween(times);
        return seen.some((gap) => gap >= GROWN_GAP_MS) && seen;
      },
      {
        what: `a gap of ${GROWN_GAP_MS} ms between two stream connections`,
        timeoutMs: 100_000,
        intervalMs: 1000,
      },
    ).catch((error) => {
      throw new Error(`${error.message}; gaps so far: ${seen.join(', ')} ms`);
    });
    console.log(
      `gaps between the connections: ${gaps.map((gap) => (gap / 1000).toFixed(1)).join(', ')} s`,
    );
  });
});
