#!/usr/bin/env node
// What a hostile station costs the player:
//   node bench/hostile-station.mjs [--build build-test] [--rounds 3]
// - the host process's peak memory (VmHWM) and the time to the answer when the remote
//   configuration answers with a 1 GiB JSON body, and with a body that never ends;
// - the time from a click on the sidebar's "Mini Player" to the mini player on screen after
//   eight visits to the home page while the promotions host never answers.
// Runs under its own Xvfb desktop and station server, in a network namespace when it can.
import { mkdirSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { parseArgs } from 'node:util';
import { startDesktopSession } from '../tests/e2e/lib/desktop-session.mjs';
import { findMainWindow } from '../tests/e2e/lib/main-window.mjs';
import { SIDEBAR, clickButton, showPage } from '../tests/e2e/lib/navigation.mjs';
import { createUserHome, launchPlayer, stopPlayer } from '../tests/e2e/lib/player.mjs';
import { startStation, station } from '../tests/e2e/lib/station.mjs';
import { waitForPairState } from '../tests/e2e/lib/windows.mjs';
import { runIsolated } from './lib/isolate.mjs';
import { median } from './lib/report.mjs';
import { REPO, log } from './lib/session.mjs';

const { values } = parseArgs({
  options: {
    build: { type: 'string', default: 'build-test' },
    rounds: { type: 'string', default: '3' },
  },
});
const rounds = Math.max(1, Number(values.rounds) || 1);

await runIsolated();

const artifactsDir = path.join(REPO, 'test-artifacts/bench-hostile');
rmSync(artifactsDir, { recursive: true, force: true });
mkdirSync(artifactsDir, { recursive: true });
const homesDir = mkdtempSync(path.join(os.tmpdir(), 'velmirana-bench-hostile-'));
Object.assign(process.env, {
  E2E_BUILD_DIR: path.resolve(REPO, values.build),
  E2E_ARTIFACTS_DIR: artifactsDir,
  E2E_HOMES_DIR: homesDir,
});

const kB = (status, field) => Number(new RegExp(`^${field}:\\s+(\\d+) kB`, 'm').exec(status)[1]);
const memory = (pid) => {
  const status = readFileSync(`/proc/${pid}/status`, 'utf8');
  return { peakMb: kB(status, 'VmHWM') / 1024, nowMb: kB(status, 'VmRSS') / 1024 };
};

async function measureBody(player, mode) {
  await station.control({ config: mode });
  const before = memory(player.pid);
  const startedAt = performance.now();
  const answer = await player.main.evaluate(
    (url) => window.electronAPI.fetchJson(url),
    `${station.url}/desktop/config.json`,
  );
  const ms = performance.now() - startedAt;
  await station.control({ config: 'valid' });
  const after = memory(player.pid);
  log(
    `${mode} body: answer ${JSON.stringify(answer)} after ${ms.toFixed(0)} ms; host peak ` +
      `${before.peakMb.toFixed(0)} MB before, ${after.peakMb.toFixed(0)} MB after`,
  );
  return { ms, peakMb: after.peakMb, growthMb: after.peakMb - before.peakMb };
}

async function measureMiniPlayer(player, mainWindow) {
  await station.control({ ads: 'hang' });
  for (let visit = 0; visit < 8; visit += 1) {
    await showPage(player.main, 'schedule');
    await showPage(player.main, 'home');
  }
  await waitForPairState(player, mainWindow, 'S1');
  const startedAt = performance.now();
  await clickButton(player.main, 'Mini Player', { within: SIDEBAR });
  await waitForPairState(player, mainWindow, 'S3', 120_000);
  const ms = performance.now() - startedAt;
  await player.main.evaluate(() => window.electronAPI.closeMiniPlayer());
  await waitForPairState(player, mainWindow, 'S1', 120_000);
  await station.control({ ads: 'all' });
  log(`Mini Player with the promotions host hanging: on screen after ${ms.toFixed(0)} ms`);
  return ms;
}

const stops = [async () => rmSync(homesDir, { recursive: true, force: true })];
let exitCode = 1;
try {
  const desktop = await startDesktopSession(artifactsDir);
  stops.push(desktop.stop);
  Object.assign(process.env, desktop.env);
  const server = await startStation();
  stops.push(server.stop);

  const results = { large: [], endless: [], mini: [] };
  for (let round = 1; round <= rounds; round += 1) {
    // A fresh player per round: the peak memory is the process's own since its start.
    const player = await launchPlayer(createUserHome(`hostile-${round}`));
    try {
      const mainWindow = await findMainWindow(player);
      results.large.push(await measureBody(player, 'large'));
      results.endless.push(await measureBody(player, 'endless'));
      results.mini.push(await measureMiniPlayer(player, mainWindow));
    } finally {
      await stopPlayer(player);
    }
  }
  const line = (label, list, pick, unit) =>
    console.log(
      `${label.padEnd(44)} median ${median(list.map(pick)).toFixed(0)} ${unit}` +
        `  (${list.map((item) => pick(item).toFixed(0)).join(', ')})`,
    );
  console.log(`\nhostile station, ${rounds} round(s):`);
  line('1 GiB body: host peak memory (VmHWM)', results.large, (r) => r.peakMb, 'MB');
  line('1 GiB body: peak growth during the fetch', results.large, (r) => r.growthMb, 'MB');
  line('1 GiB body: time to the answer', results.large, (r) => r.ms, 'ms');
  line('endless body: peak growth during the fetch', results.endless, (r) => r.growthMb, 'MB');
  line('endless body: time to the answer', results.endless, (r) => r.ms, 'ms');
  line('Mini Player with promotions hanging', results.mini, (ms) => ms, 'ms');
  exitCode = 0;
} catch (error) {
  console.error(`bench: ${error.stack ?? error.message}`);
} finally {
  for (const stopIt of stops.reverse()) await stopIt().catch(() => {});
}
process.exit(exitCode);
