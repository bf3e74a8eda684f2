import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { clickPlayButton, latestRadioState, relayRecord } from './lib/in-page.mjs';
import { station } from './lib/station.mjs';
import { switchPauseAndRewind } from './lib/time-shift.mjs';
import { usePlayer } from './lib/use-player.mjs';
import { waitFor } from './lib/wait.mjs';

// The station moves to the next song every 20 s and the player polls every 15 s, so agreement on
// the current song may take up to one more poll.
const NOW_PLAYING_AGREEMENT_MS = 35_000;

const STREAM_PATH = /^\/(proxy\/velmirana-fm\/stream|listen\/velmirana-fm\/radio\.mp3)(\?|$)/;

// 128 bins over 0 to 22.05 kHz: bin 104 starts at 17.9 kHz.
const FIRST_BIN_ABOVE_ENCODER_CUTOFF = 104;

const session = usePlayer('playback', { relay: true });

describe('playing the local station from the player bar', () => {
  test('pressing play opens the stream and the main window reports that it plays', async () => {
    await clickPlayButton(session.page);
    await waitFor(
      async () => (await relayRecord(session.page)).states.some((state) => state.isPlaying),
      {
        what: 'a radio-state snapshot with isPlaying true',
        timeoutMs: 20_000,
      },
    );
    const { streamsOpen, recentRequests } = await station.stats();
    assert.ok(streamsOpen >= 1, 'no stream connection is open');
    // Each play asks for a fresh address; the path is the built-in one or the remote
    // configuration's, depending on whether that had arrived.
    const streamUrls = recentRequests.map(({ url }) => url).filter((url) => STREAM_PATH.test(url));
    assert.ok(
      streamUrls.length > 0 && streamUrls.every((url) => /\?ts=\d{13}$/.test(url)),
      `stream requests: ${JSON.stringify(streamUrls)}`,
    );
  });

  test('the spectrum frames are measured from the stream', async () => {
    const frame = await waitFor(
      async () => {
        const { lastFrame } = await relayRecord(session.page);
        return lastFrame?.some((value) => value > 0) && lastFrame;
      },
      { what: 'a radio-freq-data frame with non-zero bytes' },
    );
    assert.equal(frame.length, 128);
    assert.ok(frame.every((value) => Number.isInteger(value) && value >= 0 && value <= 255));
    // The station encodes with a 17 kHz low-pass (tests/station/audio-loop.mjs), so a measured spectrum is empty above it,
    // where the synthetic fallback animation would fill every bin.
    assert.deepEqual(
      frame.slice(FIRST_BIN_ABOVE_ENCODER_CUTOFF),
      new Array(128 - FIRST_BIN_ABOVE_ENCODER_CUTOFF).fill(0),
    );
  });

  test("the now-playing title is the station's current song, in the snapshot and on screen", async () => {
    const title = await waitFor(
      async () => {
        const [state, { currentSong }] = await Promise.all([
          latestRadioState(session.page),
          station.stats(),
        ]);
        return state?.nowPlaying?.title === currentSong.title && currentSong.title;
      },
      {
        what: "the snapshot's nowPlaying.title to equal the station's current song",
        timeoutMs: NOW_PLAYING_AGREEMENT_MS,
      },
    );
    await waitFor(
      () =>
        session.page
          .$eval('.player-bar-bg', (bar) => bar.textContent)
          .then((text) => text.includes(title)),
      {
        what: `the player bar to show "${title}"`,
      },
    );
  });

  test('with pause and rewind off, pressing pause drops the stream connection', async () => {
    await switchPauseAndRewind(session.page, false);
    await waitFor(async () => (await latestRadioState(session.page))?.isPlaying, {
      what: 'the stream to play the plain way',
      timeoutMs: 20_000,
    });
    await clickPlayButton(session.page);
    await waitFor(async () => (await latestRadioState(session.page))?.isPlaying === false, {
      what: 'a radio-state snapshot with isPlaying false',
    });
    await waitFor(async () => (await station.stats()).streamsOpen === 0, {
      what: "the station's open stream count to drop to 0",
    });
  });
});
