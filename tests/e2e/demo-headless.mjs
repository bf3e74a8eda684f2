// The demo on a machine without a display (scripts/demo.sh calls it): the player on Xvfb with
// the local station, play pressed, a screenshot of the screen saved, everything ended.
//   node tests/e2e/demo-headless.mjs --build build-test --screenshot test-artifacts/demo/demo.png
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { parseArgs } from 'node:util';
import { startDesktopSession } from './lib/desktop-session.mjs';
import { clickPlayButton, latestRadioState, recordRelay, relayRecord } from './lib/in-page.mjs';
import { findMainWindow } from './lib/main-window.mjs';
import { createUserHome, launchPlayer, stopPlayer } from './lib/player.mjs';
import { startStation } from './lib/station.mjs';
import { sleep, waitFor } from './lib/wait.mjs';
import { screenshotScreen } from './lib/x11.mjs';

// Long enough for the spectrum to fill and the now-playing text to settle in the picture.
const SETTLE_MS = 3000;

const { values } = parseArgs({
  options: { build: { type: 'string' }, screenshot: { type: 'string' } },
});
const screenshot = path.resolve(values.screenshot);
const artifactsDir = path.dirname(screenshot);
mkdirSync(artifactsDir, { recursive: true });

const homesDir = mkdtempSync(path.join(os.tmpdir(), 'velmirana-demo-'));
const stops = [async () => rmSync(homesDir, { recursive: true, force: true })];
let failed = false;
try {
  const desktop = await startDesktopSession(artifactsDir);
  stops.push(desktop.stop);
  Object.assign(process.env, desktop.env, {
    E2E_BUILD_DIR: path.resolve(values.build),
    E2E_ARTIFACTS_DIR: artifactsDir,
    E2E_HOMES_DIR: homesDir,
  });
  const station = await startStation();
  stops.push(station.stop);
  console.log(`demo: station server at ${station.url}, player on Xvfb ${desktop.display}`);

  const player = await launchPlayer(createUserHome('demo'));
  stops.push(() => stopPlayer(player));
  await findMainWindow(player);
  await recordRelay(player.main);
  await clickPlayButton(player.main);
  await waitFor(async () => (await latestRadioState(player.main))?.isPlaying, {
    what: 'the player to report that it plays',
    timeoutMs: 20_000,
  });
  await waitFor(
    async () => (await relayRecord(player.main)).lastFrame?.some((value) => value > 0),
    {
      what: 'the spectrum to move',
    },
  );
  await sleep(SETTLE_MS);
  const { nowPlaying } = await latestRadioState(player.main);
  await screenshotScreen(screenshot);
  console.log(`demo: playing "${nowPlaying?.title}" by ${nowPlaying?.artist || 'the station'}`);
  console.log(`demo: screenshot saved to ${screenshot}`);
} catch (error) {
  failed = true;
  console.error(`demo: ${error.message}`);
} finally {
  for (const stop of stops.reverse()) await stop().catch(() => {});
}
process.exit(failed ? 1 : 0);
