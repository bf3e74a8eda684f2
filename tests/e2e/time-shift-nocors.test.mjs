// Pause and rewind on a stream without CORS headers, Icecast's default: the host's connection
// keeps it all the same and the spectrum is measured from what is heard.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { secondsApart } from './lib/heard-second.mjs';
import { startPlaying } from './lib/in-page.mjs';
import {
  pauseAtHeardSecond,
  resumedWherePaused,
  pressInPlayerBar,
  readHeard,
  switchPauseAndRewind,
} from './lib/time-shift.mjs';
import { usePlayer } from './lib/use-player.mjs';
import { sleep, waitFor } from './lib/wait.mjs';

const PAUSE_MS = 20_000;

describe('pause and rewind on a stream without CORS headers', () => {
  const session = usePlayer('time-shift-nocors', {
    stationModes: { programme: 'counter', stream: 'nocors' },
    play: true,
    afterLaunch: (session) => switchPauseAndRewind(session.page, true),
  });

  test('the measured spectrum tells the second heard, and a pause resumes where it paused', async () => {
    const { page } = session;
    // A synthetic spectrum would read as no second at all.
    const first = await readHeard(page, 'the counter read off the measured spectrum');
    assert.ok(first.behind >= 0 && first.behind <= 6, JSON.stringify(first));
    const paused = await pauseAtHeardSecond(page);
    await sleep(PAUSE_MS);
    await startPlaying(page);
    const resumed = await readHeard(page, 'the second heard after Play');
    assert.ok(resumedWherePaused(paused, resumed), JSON.stringify({ paused, resumed }));
  });

  test('Go Live within 2 s of live, then Back 15 s', async () => {
    const { page } = session;
    await pressInPlayerBar(page, 'Go Live');
    await waitFor(async () => (await readHeard(page, 'the counter after Go Live')).behind <= 2, {
      what: 'the second heard within 2 s of live',
      timeoutMs: 15_000,
    });
    const before = await readHeard(page, 'the counter before Back 15 s');
    await pressInPlayerBar(page, 'Back 15 s');
    await waitFor(
      async () => {
        const after = await readHeard(page, 'the counter after Back 15 s');
        const shift = secondsApart(after.heard, before.heard) - (after.at - before.at) / 1000;
        return Math.abs(shift + 15) <= 1.5;
      },
      { what: 'the counter to move back 15 s', timeoutMs: 15_000 },
    );
  });
});
