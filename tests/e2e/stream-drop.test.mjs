// The station's stream source drops and comes back: the player reconnects by itself.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { saveScreenshot } from './lib/player.mjs';
import { station } from './lib/station.mjs';
import { dropStream, playingSession, RECOVERY_LIMIT_MS } from './lib/stream-faults.mjs';

describe('the stream comes back by itself after a drop', () => {
  const session = playingSession('stream-drop');

  for (const seconds of [5, 60]) {
    test(`after a drop of ${seconds} s`, async () => {
      const { player } = session;
      const recoveryMs = await dropStream(player, seconds, () =>
        saveScreenshot(player, `reconnecting-${seconds}s`),
      );
      console.log(`recovery after a drop of ${seconds} s: ${recoveryMs} ms`);
      assert.ok(
        recoveryMs <= RECOVERY_LIMIT_MS,
        `sound returned ${recoveryMs} ms after the stream`,
      );
      assert.ok((await station.stats()).streamsOpen >= 1);
    });
  }
});
