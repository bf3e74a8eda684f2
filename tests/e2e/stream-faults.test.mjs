// The stream fails in ways that must never leave the play buttons stuck: with reconnecting off,
// an answer that is not audio, a stream host that never answers.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { callHost, clickPlayButton, radioStateCount, radioStatesAfter } from './lib/in-page.mjs';
import { station } from './lib/station.mjs';
import { setReconnect, state } from './lib/stream-faults.mjs';
import { switchPauseAndRewind } from './lib/time-shift.mjs';
import { usePlayer } from './lib/use-player.mjs';
import { waitFor } from './lib/wait.mjs';

// The player gives up on a request that never starts playing after 15 s.
const PLAY_START_TIMEOUT_MS = 15_000;
// Room for a loaded machine's late timers and relay; a request left hanging is still caught.
const PLAY_START_TIMEOUT_ROOM_MS = 15_000;

describe('stream failures that stop the player', () => {
  const session = usePlayer('stream-faults', { play: true });

  test('with "Reconnect automatically" off, a drop stops the player as before', async () => {
    const { player } = session;
    await setReconnect(player, false);
    const mark = await radioStateCount(player.main);
    await station.control({ stream: 'down' });
    await waitFor(async () => (await state(player))?.isPlaying === false, {
      what: 'the stream to stop',
      timeoutMs: 15_000,
    });
    await station.control({ stream: 'ok' });
    // The player decides whether to reconnect when the request fails, and says so in the state it
    // relays. A snapshot asked for now answers after that decision.
    const asked = await radioStateCount(player.main);
    await callHost(player.main, 'request_radio_state');
    await waitFor(async () => (await radioStateCount(player.main)) > asked, {
      what: 'a fresh snapshot from the main window',
    });
    const since = await radioStatesAfter(player.main, mark);
    assert.deepEqual(
      since.filter((snapshot) => snapshot.isReconnecting),
      [],
      'the player set out to reconnect',
    );
    const latest = since.at(-1);
    assert.equal(latest.isPlaying, false);
    assert.equal(latest.isLoading, false);
    assert.equal((await station.stats()).streamsOpen, 0);
    const cardText = await player.main.$eval('main', (main) => main.textContent);
    assert.ok(cardText.includes('Play Live'), 'the card offers "Play Live" again');
  });

  for (const mode of ['html', '404']) {
    test(`an answer of ${mode} instead of audio leaves a play button, not a spinner`, async () => {
      const { player } = session;
      await station.control({ stream: mode });
      const mark = await radioStateCount(player.main);
      await clickPlayButton(player.main);
      // The state from before the press is at rest as well: the request must be seen first.
      await waitFor(
        async () => {
          const since = await radioStatesAfter(player.main, mark);
          const latest = since.at(-1);
          return (
            since.some((snapshot) => snapshot.isLoading) &&
            !latest.isLoading &&
            !latest.isBuffering &&
            !latest.isPlaying
          );
        },
        { what: 'the request to start and fail', timeoutMs: 10_000 },
      );
      const labels = await player.main.$$eval('.player-bar-bg button', (buttons) =>
        buttons.map((button) => button.getAttribute('aria-label')),
      );
      assert.ok(
        labels.includes('Play') && !labels.includes('Pause') && !labels.includes('Stop connecting'),
        `the player bar's buttons: ${labels}`,
      );
      await station.control({ stream: 'ok' });
    });
  }

  test('a stream host that never answers: the request ends after 15 s and can be cancelled', async (t) => {
    const { player } = session;
    // The plain player's request. With pause and rewind on, Play first plays on from what was
    // kept, and the host ends a connection to a host that sends nothing by its low-speed limit.
    await switchPauseAndRewind(player.main, false);
    await station.control({ stream: 'hang' });
    await clickPlayButton(player.main);
    await waitFor(async () => (await state(player))?.isLoading, { what: 'the request to load' });
    // The button stays usable while loading, and a press cancels the request.
    await clickPlayButton(player.main);
    await waitFor(async () => (await state(player))?.isLoading === false, {
      what: 'the press to cancel the request',
    });

    // Taken before the press, so that no load makes the request's time look shorter than it was.
    const startedAt = Date.now();
    await clickPlayButton(player.main);
    // The state read right after the press may still be the cancelled request's.
    await waitFor(async () => (await state(player))?.isLoading, {
      what: 'the request to load again',
    });
    await waitFor(async () => (await state(player))?.isLoading === false, {
      what: 'the request to fail',
      timeoutMs: PLAY_START_TIMEOUT_MS + PLAY_START_TIMEOUT_ROOM_MS,
    });
    const failedAfter = Date.now() - startedAt;
    t.diagnostic(`a request to a silent stream host failed after ${failedAfter} ms`);
    // A second less for the rounding of two clocks; giving up early is a fault, late is load.
    assert.ok(failedAfter >= PLAY_START_TIMEOUT_MS - 1000, `gave up after ${failedAfter} ms`);
    assert.equal((await state(player)).isPlaying, false);
    await station.control({ stream: 'ok' });
  });
});
