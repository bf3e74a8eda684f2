// The cross-origin mode is chosen for each request: a server that stops or starts sending CORS
// headers while the player runs, or answers slowly, never leaves the player silent or without
// its measured spectrum for the rest of the run.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { recordConsole } from './lib/console.mjs';
import { latestRadioState } from './lib/in-page.mjs';
import { station } from './lib/station.mjs';
import { playingSteadily, pressPlayAgain, spectrumSource } from './lib/stream-faults.mjs';
import { usePlayer } from './lib/use-player.mjs';
import { waitFor } from './lib/wait.mjs';

const PLAIN_MODE_LOG = /without the audio graph/;

describe('the cross-origin mode of each request', () => {
  // The element's own request to the stream: the plain player's. The kept stream goes through
  // the host, where CORS headers play no part (time-shift-nocors).
  const session = usePlayer('stream-cors', { pauseAndRewind: false, play: true });

  test('a stream that loses its CORS headers mid-run plays again, and logs why it plays plainly', async () => {
    const { page } = session;
    assert.equal(await spectrumSource(page), 'measured');
    const log = recordConsole(page);
    await station.control({ stream: 'down' });
    await waitFor(async () => (await latestRadioState(page))?.isReconnecting, {
      what: 'the player to reconnect',
      timeoutMs: 15_000,
    });
    await station.control({ stream: 'nocors' });
    await playingSteadily(page, 'the stream without CORS headers to play');
    log.stop();
    assert.ok(
      log.messages.some(({ text }) => PLAIN_MODE_LOG.test(text)),
      `console: ${JSON.stringify(log.messages)}`,
    );
  });

  test('once the headers are back, the next press plays through the audio graph again', async () => {
    const { page } = session;
    await station.control({ stream: 'ok' });
    await pressPlayAgain(page);
    assert.equal(await spectrumSource(page), 'measured');
  });
});
