// Driving pause and rewind as a listener does, and reading the second heard against live.
import { COUNTER_SECONDS } from '../../station/counter-programme.mjs';
import { clickPlayButton, latestRadioState } from './in-page.mjs';
import { secondHeard, secondsApart } from './heard-second.mjs';
import { showPage, switchSetting } from './navigation.mjs';
import { station } from './station.mjs';
import { waitFor } from './wait.mjs';

/** The second heard (never null: waits for a clear one), when it was read, and live's. */
export async function readHeard(page, what = 'a second heard') {
  return waitFor(
    async () => {
      const heard = await secondHeard(page);
      if (heard === null) return null;
      const { liveSecond } = await station.stats();
      return { heard, at: Date.now(), liveSecond, behind: secondsApart(liveSecond, heard) };
    },
    { what, timeoutMs: 20_000 },
  );
}

/** Presses a button of the player bar by its name (its label or its words). */
export async function pressInPlayerBar(page, name) {
  const button = await waitFor(
    async () => {
      for (const candidate of await page.$$('.player-bar-bg button')) {
        const matches = await candidate.evaluate(
          (element, wanted) =>
            element.getAttribute('aria-label') === wanted || element.textContent.trim() === wanted,
          name,
        );
        if (matches) return candidate;
      }
      return null;
    },
    { what: `a button "${name}" in the player bar` },
  );
  await button.click();
}

/** The player's own figure of how far behind live it plays, from its relayed snapshot. */
export async function behindLiveSeconds(page) {
  return (await latestRadioState(page))?.timeShift?.behindLiveSeconds ?? null;
}

/** Turns Settings → System → "Pause and rewind" on or off, and comes back to the home page. */
export async function switchPauseAndRewind(page, on) {
  await switchSetting(page, 'Pause and rewind', on);
  await showPage(page, 'home');
}

/**
 * Pauses the playing player and answers the second it paused at: a paused player relays no
 * spectrum, so the second heard just before the press, moved on by the time until the press.
 * `slack` is how long the player then took to say it paused: the pause fell within it.
 */
export async function pauseAtHeardSecond(page) {
  const before = await readHeard(page, 'the counter before the pause');
  await clickPlayButton(page);
  const pressedAt = Date.now();
  await waitFor(async () => (await latestRadioState(page))?.isPlaying === false, {
    what: 'the player to pause',
  });
  return {
    ...before,
    heard: (before.heard + Math.round((pressedAt - before.at) / 1000)) % COUNTER_SECONDS,
    at: pressedAt,
    slack: (Date.now() - pressedAt) / 1000,
  };
}

/** Whether `resumed` is the second paused at, within a second either way of when it paused. */
export function resumedWherePaused(paused, resumed) {
  const moved = secondsApart(resumed.heard, paused.heard);
  return moved >= -1 && moved <= 1 + Math.ceil(paused.slack) + 1;
}
