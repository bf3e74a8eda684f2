// A pause longer than the kept window (70 s in the test profile): the paused player leaves the
// stream once the window is full, resumes at the paused second, and where the kept part ends
// joins live, saying so once.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { latestRadioState, startPlaying } from './lib/in-page.mjs';
import { station } from './lib/station.mjs';
import {
  pauseAtHeardSecond,
  resumedWherePaused,
  pressInPlayerBar,
  readHeard,
  switchPauseAndRewind,
} from './lib/time-shift.mjs';
import { testProfile } from './lib/test-profile.mjs';
import { usePlayer } from './lib/use-player.mjs';
import { sleep, waitFor } from './lib/wait.mjs';

const WINDOW_MS = testProfile.keptWindowSeconds * 1000;

describe('a pause longer than the kept window', () => {
  const session = usePlayer('time-shift-window', {
    stationModes: { programme: 'counter' },
    play: true,
    afterLaunch: (session) => switchPauseAndRewind(session.page, true),
  });

  test('leaves the stream once the window is full, resumes at the paused second and joins live where the kept part ends', async () => {
    const { page } = session;
    const pausedAt = Date.now();
    const paused = await pauseAtHeardSecond(page);
    await waitFor(async () => (await station.stats()).streamsOpen === 0, {
      what: 'the paused player to leave the stream once its window is full',
      timeoutMs: WINDOW_MS + 30_000,
    });
    // Well past the window, so that what was not kept is a gap worth telling.
    await sleep(Math.max(0, pausedAt + WINDOW_MS + 15_000 - Date.now()));

    await startPlaying(page);
    const resumed = await readHeard(page, 'the second heard after Play');
    assert.ok(resumedWherePaused(paused, resumed), JSON.stringify({ paused, resumed }));

    // Forward, 15 s at a time, to where the kept part ends.
    const notice = await waitFor(
      async () => {
        const text = await page.$eval('main', (main) =>
          [...main.querySelectorAll('p')]
            .map((paragraph) => paragraph.textContent)
            .find((line) => line.startsWith('Joined live: the part after')),
        );
        if (!text) await pressInPlayerBar(page, 'Forward 15 s');
        return text;
      },
      { what: 'the card to say that playback joined live', timeoutMs: 60_000, intervalMs: 1500 },
    );
    assert.match(notice, /^Joined live: the part after \d\d:\d\d was not kept$/);
    const joined = await readHeard(page, 'the counter after joining live');
    assert.ok(joined.behind <= 6, JSON.stringify(joined));
    assert.equal((await latestRadioState(page)).timeShift.behindLiveSeconds <= 6, true);
  });
});
