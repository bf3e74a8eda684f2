// One rule book for the stream, with "Pause and rewind" on and off: a refused primary address
// is followed by the fallback, one request per attempt; the alarm rings live however long ago the
// player paused; a place kept more than an hour after the pause is let go and Play is live.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { setAlarm } from './lib/alarm.mjs';
import { clickPlayButton, latestRadioState, startPlaying } from './lib/in-page.mjs';
import { movePageClock, setPageClock } from './lib/page-clock.mjs';
import { station } from './lib/station.mjs';
import { readHeard } from './lib/time-shift.mjs';
import { usePlayer } from './lib/use-player.mjs';
import { waitFor } from './lib/wait.mjs';

// The counter's second heard is read to the second; live is what the station sends now, and
// the player lands half a second before its newest audio, plus the 2 s burst of a new answer.
const LIVE_WITHIN_SECONDS = 5;
const HOUR_AND_A_MINUTE_MS = 61 * 60_000;

const playerState = (page) => latestRadioState(page);

async function pause(page) {
  await clickPlayButton(page);
  await waitFor(async () => (await playerState(page))?.isPlaying === false, {
    what: 'the player to pause',
  });
}

async function requestsSince(mark) {
  return (await station.stats()).streamRequests.filter(({ at }) => at >= mark);
}

for (const timeShift of [true, false]) {
  describe(`"Pause and rewind" ${timeShift ? 'on' : 'off'}`, () => {
    const session = usePlayer(`stream-owner-${timeShift ? 'on' : 'off'}`, {
      stationModes: { programme: 'counter' },
      pauseAndRewind: timeShift,
      relay: true,
    });

    test('the primary address refused, it plays from the fallback', async () => {
      const { page } = session;
      await station.control({ stream: 'primary-down' });
      const mark = Date.now();
      try {
        await startPlaying(page);
        const asked = (await requestsSince(mark)).map(({ address }) => address);
        if (timeShift) {
          // The host's connection asks once per attempt.
          assert.deepEqual(asked, ['primary', 'fallback']);
        } else {
          // The element asks the refused address a second time without CORS (it cannot tell a
          // 404 from a refusal by CORS); the engine may ask a playing stream again for a range.
          assert.deepEqual(asked.slice(0, asked.indexOf('fallback') + 1), [
            'primary',
            'primary',
            'fallback',
          ]);
        }
      } finally {
        await station.control({ stream: 'ok' });
      }
      await pause(page);
    });

    test('the alarm after a pause rings at the live edge', async () => {
      const { page } = session;
      await startPlaying(page);
      await readHeard(page, 'the counter before the pause');
      await pause(page);
      await setAlarm(page, { time: '05:00', days: ['Mon'], on: true });
      // The night passes: the clock moves past the ring time.
      await setPageClock(page, [2026, 1, 5, 4, 59, 57]);
      await waitFor(async () => (await playerState(page))?.isPlaying, {
        what: 'the alarm to play the stream',
        timeoutMs: 30_000,
      });
      const heard = await readHeard(page, 'the counter after the alarm rang');
      assert.ok(heard.behind <= LIVE_WITHIN_SECONDS, JSON.stringify(heard));
      await setAlarm(page, { on: false });
      await pause(page);
    });

    test('a place kept more than an hour after the pause is let go: Play is live', async () => {
      const { page } = session;
      await startPlaying(page);
      await readHeard(page, 'the counter before the pause');
      await pause(page);
      await movePageClock(page, HOUR_AND_A_MINUTE_MS);
      await waitFor(async () => !(await playerState(page))?.timeShift?.active, {
        what: 'the kept place to be let go',
      });
      const cardText = await page.$eval('main', (main) => main.textContent);
      assert.ok(!cardText.includes('Resume'), 'the card still offers "Resume"');
      await startPlaying(page);
      const heard = await readHeard(page, 'the counter after Play');
      assert.ok(heard.behind <= LIVE_WITHIN_SECONDS, JSON.stringify(heard));
      const text = await page.$eval('body', (body) => body.textContent);
      assert.ok(!text.includes('Joined live'), 'the player said it joined live');
    });
  });
}
