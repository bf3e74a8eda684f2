// A long outage: past the first 30 s no probe asks, and the schedule's attempts bring the stream
// back.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { saveScreenshot } from './lib/pictures.mjs';
import { station } from './lib/station.mjs';
import { dropStream, RECOVERY_LIMIT_MS } from './lib/stream-faults.mjs';
import { usePlayer } from './lib/use-player.mjs';

describe('the stream comes back by itself after a drop', () => {
  const session = usePlayer('stream-drop-long', { play: true });

  test('after a drop of 60 s', async () => {
    const { player } = session;
    const recoveryMs = await dropStream(player, 60, () =>
      saveScreenshot(player, 'reconnecting-60s'),
    );
    console.log(`recovery after a drop of 60 s: ${recoveryMs} ms`);
    assert.ok(
      recoveryMs <= RECOVERY_LIMIT_MS.long,
      `sound returned ${recoveryMs} ms after the stream`,
    );
    assert.ok((await station.stats()).streamsOpen >= 1);
  });
});
