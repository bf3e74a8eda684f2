// Back 15 s and Forward 15 s in the kept window, heard through the station's counter; then the
// switch off, which gives Pause and Play back to the live stream.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { keepRelayedFrames, keptFrames, secondOfFrame, secondsApart } from './lib/heard-second.mjs';
import { latestRadioState, startPlaying } from './lib/in-page.mjs';
import { station } from './lib/station.mjs';
import {
  pauseAtHeardSecond,
  pressInPlayerBar,
  readHeard,
  switchPauseAndRewind,
} from './lib/time-shift.mjs';
import { usePlayer } from './lib/use-player.mjs';
import { sleep, waitFor } from './lib/wait.mjs';

// One second either way, and the 0.4 s a reading takes.
const TOLERANCE = 1.5;

/** How far `later` moved from `earlier` beyond the time between them: 0 when played on. */
const shiftBetween = (earlier, later) =>
  secondsApart(later.heard, earlier.heard) - (later.at - earlier.at) / 1000;

describe('Back and Forward in the kept window, and the switch off', () => {
  const session = usePlayer('time-shift-seek', {
    stationModes: { programme: 'counter' },
    play: true,
    afterLaunch: (session) => switchPauseAndRewind(session.page, true),
  });

  test('Back 15 s and Forward 15 s move what is heard by 15 s', async () => {
    const { page } = session;
    // Room behind: Back goes no further than the oldest kept second.
    await waitFor(
      async () => {
        const { keptFrom, liveAt } = (await latestRadioState(page))?.timeShift ?? {};
        return keptFrom && liveAt - keptFrom >= 40_000;
      },
      { what: 'the window to hold 40 s', timeoutMs: 90_000 },
    );
    for (const [button, expected] of [
      ['Back 15 s', -15],
      ['Forward 15 s', 15],
    ]) {
      const before = await readHeard(page, `the counter before ${button}`);
      await pressInPlayerBar(page, button);
      const after = await waitFor(
        async () => {
          const reading = await readHeard(page, `the counter after ${button}`);
          return Math.abs(shiftBetween(before, reading) - expected) <= TOLERANCE && reading;
        },
        { what: `the counter to move by ${expected} s after ${button}`, timeoutMs: 15_000 },
      );
      assert.ok(after);
    }
  });

  test('switched off, Pause lets go of the stream and Play is live again', async () => {
    const { page } = session;
    await switchPauseAndRewind(page, false);
    // Playing the plain way, not still playing what was kept (which also reads as playing).
    await waitFor(
      async () => {
        const state = await latestRadioState(page);
        return state?.isPlaying && state.timeShift?.active === false;
      },
      { what: 'the stream to play again, the plain way', timeoutMs: 20_000 },
    );
    const paused = await pauseAtHeardSecond(page);
    await waitFor(async () => (await station.stats()).streamsOpen === 0, {
      what: 'the paused player to leave the stream at once',
    });
    await sleep(20_000);
    await keepRelayedFrames(page);
    await startPlaying(page);
    let heard = null;
    await waitFor(
      async () => {
        heard = await readHeard(page, 'the counter after Play');
        return heard.behind <= 6;
      },
      { what: 'the counter heard within 6 s of live', timeoutMs: 15_000 },
    ).catch((error) => {
      error.message += `; last heard ${JSON.stringify(heard)}`;
      throw error;
    });
    // The spectrum's first pictures after Play are of the live sound, not the picture it showed
    // when it paused 20 s before.
    const pausedPictures = (await keptFrames(page)).filter((frame) => {
      const second = secondOfFrame(frame);
      return second !== null && Math.abs(secondsApart(second, paused.heard)) <= 2 + paused.slack;
    });
    assert.equal(
      pausedPictures.length,
      0,
      `${pausedPictures.length} frames after Play read ${paused.heard}, the second paused at`,
    );
    assert.equal((await latestRadioState(page)).timeShift.active, false);
  });
});
