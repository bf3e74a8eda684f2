// The station's stream source drops and comes back: the player reconnects by itself.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { saveScreenshot } from './lib/pictures.mjs';
import { station } from './lib/station.mjs';
import { dropStream, RECOVERY_LIMIT_MS } from './lib/stream-faults.mjs';
import { usePlayer } from './lib/use-player.mjs';

describe('the stream comes back by itself after a drop', () => {
  const session = usePlayer('stream-drop', { play: true });

  test('after a drop of 5 s', async () => {
    const { player } = session;
    const recoveryMs = await dropStream(player, 5, () => saveScreenshot(player, 'reconnecting-5s'));
    console.log(`recovery after a drop of 5 s: ${recoveryMs} ms`);
    assert.ok(
      recoveryMs <= RECOVERY_LIMIT_MS.short,
      `sound returned ${recoveryMs} ms after the stream`,
    );
    assert.ok((await station.stats()).streamsOpen >= 1);
  });
});
