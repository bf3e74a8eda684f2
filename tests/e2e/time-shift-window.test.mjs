// A pause longer than the kept window (70 s in the test profile): the paused player leaves the
// stream once the window is full, resumes at the paused second, plays what was kept and then
// joins live, saying so once.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { secondsApart } from './lib/heard-second.mjs';
import { clickPlayButton, latestRadioState, startPlaying } from './lib/in-page.mjs';
import { station } from './lib/station.mjs';
import { readHeard } from './lib/time-shift.mjs';
import { testProfile } from './lib/test-profile.mjs';
import { usePlayer } from './lib/use-player.mjs';
import { sleep, waitFor } from './lib/wait.mjs';

const WINDOW_MS = testProfile.keptWindowSeconds * 1000;

describe('a pause longer than the kept window', () => {
  const session = usePlayer('time-shift-window', {
    stationModes: { programme: 'counter' },
    play: true,
  });

  test('leaves the stream once the window is full, resumes at the paused second and joins live where the kept part ends', async () => {
    const { page } = session;
    await readHeard(page, 'the counter before the pause');
    await clickPlayButton(page);
    const pausedAt = Date.now();
    const paused = await readHeard(page, 'the second paused at');
    await waitFor(async () => (await station.stats()).streamsOpen === 0, {
      what: 'the paused player to leave the stream once its window is full',
      timeoutMs: WINDOW_MS + 30_000,
    });
    await sleep(Math.max(0, pausedAt + WINDOW_MS + 3_000 - Date.now()));

    await startPlaying(page);
    const resumed = await readHeard(page, 'the second heard after Play');
    const moved = secondsApart(resumed.heard, paused.heard);
    assert.ok(moved >= -1 && moved <= 2, JSON.stringify({ paused, resumed }));

    const notice = await waitFor(
      () =>
        page.$eval('main', (main) =>
          [...main.querySelectorAll('p')]
            .map((paragraph) => paragraph.textContent)
            .find((text) => text.startsWith('Joined live: the part after')),
        ),
      { what: 'the card to say that playback joined live', timeoutMs: WINDOW_MS + 30_000 },
    );
    assert.match(notice, /^Joined live: the part after \d\d:\d\d was not kept$/);
    const joined = await readHeard(page, 'the counter after joining live');
    assert.ok(joined.behind <= 6, JSON.stringify(joined));
    assert.equal((await latestRadioState(page)).timeShift.behindLiveSeconds <= 6, true);
  });
});
