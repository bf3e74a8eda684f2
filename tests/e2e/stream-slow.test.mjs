// A slow stream server is no server without CORS headers: the stream plays through the audio
// graph, its spectrum measured, however long the answer took.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { clickPlayButton } from './lib/in-page.mjs';
import { station } from './lib/station.mjs';
import { playingSteadily, pressPlayAgain, spectrumSource } from './lib/stream-faults.mjs';
import { usePlayer } from './lib/use-player.mjs';

describe('a slow stream server', () => {
  // The run's first request is the one that decided the mode for the whole run.
  const session = usePlayer('stream-slow', {
    stationModes: { stream: 'late-once' },
    relay: true,
  });

  test('a first answer later than the start timeout: the next attempt plays with CORS', async () => {
    await clickPlayButton(session.page);
    await playingSteadily(session.page, 'the stream to play after a late first answer', 60_000);
    assert.equal(await spectrumSource(session.page), 'measured');
  });

  test('every answer 10 s late: plays with the measured spectrum', async () => {
    await station.control({ stream: 'slow' });
    await pressPlayAgain(session.page);
    assert.equal(await spectrumSource(session.page), 'measured');
  });
});
