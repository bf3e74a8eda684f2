// Icecast in its default configuration sends no CORS headers; such a stream still plays.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { relayRecord, startPlaying } from './lib/in-page.mjs';
import { station } from './lib/station.mjs';
import { FIRST_BIN_ABOVE_ENCODER_CUTOFF } from './lib/stream-faults.mjs';
import { usePlayer } from './lib/use-player.mjs';
import { waitFor } from './lib/wait.mjs';

describe('a stream without CORS headers, with pause and rewind off', () => {
  // The element's own request: with pause and rewind on, the host's connection plays it and its
  // spectrum is measured (time-shift-nocors).
  const session = usePlayer('nocors', {
    stationModes: { stream: 'nocors' },
    relay: true,
    pauseAndRewind: false,
  });

  test('plays, and the visualizers draw the synthetic spectrum', async () => {
    await startPlaying(session.page);
    const frame = await waitFor(
      async () => {
        const { lastFrame } = await relayRecord(session.page);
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
