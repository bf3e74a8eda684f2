// Helpers for the rows that make the station's stream misbehave and watch the player recover.
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';
import { clickPlayButton, latestRadioState, relayRecord } from './in-page.mjs';
import { showPage } from './navigation.mjs';
import { playerBarText } from './player-bar.mjs';
import { station } from './station.mjs';
import { sleep, waitFor } from './wait.mjs';

const run = promisify(execFile);

// 128 bins over 0 to 22.05 kHz: the station's encoder leaves everything from bin 104 up empty,
// where the synthetic spectrum fills every bin.
export const FIRST_BIN_ABOVE_ENCODER_CUTOFF = 104;
// Sound is to return within seconds of the stream being available again after a short outage
// (probes ask every 2–4 s), and within the schedule's longest wait (30 s) after a long one, when
// no probe asks any more; both with room for a loaded machine's start of the stream.
export const RECOVERY_LIMIT_MS = { short: 8000, long: 38_000 };

export const state = (player) => latestRadioState(player.main);

/**
 * Takes the stream's source away for `seconds`; answers the ms from its return to sound.
 * `whileReconnecting` runs once the player shows that it reconnects.
 */
export async function dropStream(player, seconds, whileReconnecting = async () => {}) {
  const droppedAt = Date.now();
  await station.control({ stream: 'down' });
  await waitFor(async () => (await state(player))?.isReconnecting, {
    what: 'the player to reconnect',
    timeoutMs: 12_000,
  });
  await waitFor(async () => (await playerBarText(player)).includes('Reconnecting…'), {
    what: 'the player bar to say "Reconnecting…"',
  });
  await whileReconnecting();
  await sleep(Math.max(0, droppedAt + seconds * 1000 - Date.now()));
  await station.control({ stream: 'ok' });
  const backAt = Date.now();
  await waitFor(
    async () => {
      const latest = await state(player);
      return latest?.isPlaying && !latest.isReconnecting;
    },
    { what: 'sound to return', timeoutMs: 40_000, intervalMs: 50 },
  );
  return Date.now() - backAt;
}

export async function setReconnect(player, on) {
  await showPage(player.main, 'settings');
  const toggle = await player.main.waitForSelector(
    '[role="switch"][aria-label="Reconnect automatically"]',
  );
  if ((await toggle.evaluate((element) => element.getAttribute('aria-checked'))) !== String(on)) {
    await toggle.click();
  }
  await showPage(player.main, 'home');
}

/** The page processes of the player: its renderers. */
export async function rendererPids(player) {
  const { stdout } = await run('ps', ['-o', 'pid=,args=', '-g', String(player.pid)]);
  return stdout
    .split('\n')
    .filter((line) => line.includes('--type=renderer'))
    .map((line) => Number(line.trim().split(/\s+/)[0]));
}

/** Whether the spectrum frames come from the stream (empty above the encoder's cut-off) or are synthetic. */
export async function spectrumSource(page) {
  // Frames recorded before now may belong to the previous request.
  await page.evaluate(() => {
    window.__e2eRelay.lastFrame = null;
  });
  const frame = await waitFor(
    async () => {
      const { lastFrame } = await relayRecord(page);
      return lastFrame?.some((value) => value > 0) && lastFrame;
    },
    { what: 'a spectrum frame with sound in it' },
  );
  return frame.slice(FIRST_BIN_ABOVE_ENCODER_CUTOFF).every((value) => value === 0)
    ? 'measured'
    : 'synthetic';
}

/** Waits until the stream plays and no reconnect is under way. */
export const playingSteadily = (page, what, timeoutMs = 30_000) =>
  waitFor(
    async () => {
      const state = await latestRadioState(page);
      return state?.isPlaying && !state.isReconnecting;
    },
    { what, timeoutMs },
  );

/** Pause, then play: a new request of the user's. */
export async function pressPlayAgain(page) {
  await clickPlayButton(page);
  await waitFor(async () => !(await latestRadioState(page))?.isPlaying, { what: 'the pause' });
  await clickPlayButton(page);
  await playingSteadily(page, 'the stream to play after the press', 45_000);
}
