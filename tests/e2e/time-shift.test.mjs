// Pause and rewind on a stream with CORS headers: what is heard after a pause, a drop, Back,
// Forward and Go Live, read off the station's counter (each second of it a pair of tones).
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { secondsApart } from './lib/heard-second.mjs';
import { latestRadioState, startPlaying } from './lib/in-page.mjs';
import { station } from './lib/station.mjs';
import {
  behindLiveSeconds,
  pressInPlayerBar,
  pauseAtHeardSecond,
  resumedWherePaused,
  readHeard,
  switchPauseAndRewind,
} from './lib/time-shift.mjs';
import { usePlayer } from './lib/use-player.mjs';
import { sleep, waitFor } from './lib/wait.mjs';

const PAUSE_MS = 60_000;
const DROP_MS = 20_000;
// One second either way, and the 0.4 s a reading takes.
const TOLERANCE = 1.5;

/** How far `later` moved from `earlier` beyond the time between them: 0 when played on. */
const shiftBetween = (earlier, later) =>
  secondsApart(later.heard, earlier.heard) - (later.at - earlier.at) / 1000;

describe('pause and rewind on a stream with CORS headers', () => {
  const session = usePlayer('time-shift', {
    stationModes: { programme: 'counter' },
    play: true,
    afterLaunch: (session) => switchPauseAndRewind(session.page, true),
  });

  test('a pause of 60 s resumes at the second where it paused', async () => {
    const { page } = session;
    const paused = await pauseAtHeardSecond(page);
    await sleep(PAUSE_MS);
    // The window runs further ahead than the pause: the connection stays, filling it.
    assert.ok((await station.stats()).streamsOpen >= 1, 'the paused player left the stream');
    await startPlaying(page);
    const resumed = await readHeard(page, 'the second heard after Play');
    assert.ok(resumedWherePaused(paused, resumed), JSON.stringify({ paused, resumed }));
    assert.ok(resumed.behind >= PAUSE_MS / 1000 - 5, JSON.stringify({ paused, resumed }));
  });

  test('a 20 s drop while 60 s behind live is not heard', async () => {
    const { page } = session;
    const { streamOpenTimes } = await station.stats();
    const readings = [await readHeard(page, 'the counter before the drop')];
    await station.control({ stream: 'down' });
    const droppedAt = Date.now();
    while (Date.now() - droppedAt < DROP_MS)
      readings.push(await readHeard(page, 'the counter during the drop'));
    await station.control({ stream: 'ok' });
    await waitFor(
      async () => (await station.stats()).streamOpenTimes.length > streamOpenTimes.length,
      {
        what: 'the player to connect again after the drop',
        timeoutMs: 60_000,
      },
    );
    readings.push(await readHeard(page, 'the counter after the drop'));
    const jumps = readings
      .slice(1)
      .map((reading, index) => ({
        from: readings[index],
        to: reading,
        shift: shiftBetween(readings[index], reading),
      }))
      .filter(({ shift }) => Math.abs(shift) > TOLERANCE);
    assert.deepEqual(jumps, [], 'the counter jumped or stood still during the drop');
    // The missed part of the stream is a gap in the window.
    await waitFor(async () => (await latestRadioState(page))?.timeShift?.gaps?.length > 0, {
      what: 'the window to show the drop as a gap',
    });
  });

  test('Go Live lands within 2 s of live and the card says Live again', async () => {
    const { page } = session;
    assert.ok((await behindLiveSeconds(page)) > 30, 'the player should be far behind live here');
    await pressInPlayerBar(page, 'Go Live');
    const reading = await waitFor(
      async () => {
        const heard = await readHeard(page, 'the counter after Go Live');
        return heard.behind <= 2 && heard;
      },
      { what: 'the second heard within 2 s of live', timeoutMs: 15_000 },
    );
    assert.ok(reading.behind >= 0);
    await waitFor(() => page.$eval('main', (main) => main.textContent.includes('Live Broadcast')), {
      what: 'the card to say "Live Broadcast" again',
    });
  });
});
