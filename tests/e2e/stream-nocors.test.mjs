// Icecast in its default configuration sends no CORS headers; such a stream still plays.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { recordRelay, relayRecord } from './lib/in-page.mjs';
import { createUserHome, launchPlayer, stopPlayer } from './lib/player.mjs';
import { station } from './lib/station.mjs';
import { FIRST_BIN_ABOVE_ENCODER_CUTOFF, startPlaying } from './lib/stream-faults.mjs';
import { waitFor } from './lib/wait.mjs';

describe('a stream without CORS headers', () => {
  let player;

  before(async () => {
    await station.reset();
    await station.control({ stream: 'nocors' });
    player = await launchPlayer(createUserHome('nocors'));
    await recordRelay(player.main);
  });

  after(async () => {
    await station.reset();
    await stopPlayer(player);
  });

  test('plays, and the visualizers draw the synthetic spectrum', async () => {
    await startPlaying(player);
    const frame = await waitFor(
      async () => {
        const { lastFrame } = await relayRecord(player.main);
        return lastFrame?.some((value) => value > 0) && lastFrame;
      },
      { what: 'a spectrum frame' },
    );
    // A measured spectrum of this station is empty up there; a media-element source of a stream
    // loaded without CORS would give only zeros everywhere.
    assert.ok(
      frame.slice(FIRST_BIN_ABOVE_ENCODER_CUTOFF).every((value) => value > 0),
      `${frame}`,
    );
    assert.ok((await station.stats()).streamsOpen >= 1);
  });
});
