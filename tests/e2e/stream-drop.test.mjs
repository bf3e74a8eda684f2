// The station's stream source drops and comes back: the player reconnects by itself.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { recordRelay } from './lib/in-page.mjs';
import { createUserHome, launchPlayer, saveScreenshot, stopPlayer } from './lib/player.mjs';
import { station } from './lib/station.mjs';
import { dropStream, RECOVERY_LIMIT_MS, startPlaying } from './lib/stream-faults.mjs';

describe('the stream comes back by itself after a drop', () => {
  let player;

  before(async () => {
    await station.reset();
    player = await launchPlayer(createUserHome('stream-drop'));
    await recordRelay(player.main);
    await startPlaying(player);
  });

  after(async () => {
    await station.reset();
    if (player) await saveScreenshot(player, 'end');
    await stopPlayer(player);
  });

  for (const seconds of [5, 60]) {
    test(`after a drop of ${seconds} s`, async () => {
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
