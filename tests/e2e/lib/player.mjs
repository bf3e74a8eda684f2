// Starts the player like a user's login would, with a home of its own, and drives its documents
// over the DevTools protocol.
import { chmodSync, mkdirSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import './frame-tracking.mjs';
import { startProcess, stopProcess } from './processes.mjs';
import { freePort } from './station.mjs';
import { testProfile } from './test-profile.mjs';
import { GiveUp, waitFor } from './wait.mjs';

export const MAIN_TITLE = 'Velmirana FM — The Voice of Stillness';
const APP_ID = testProfile.identifier;
const MAIN_URL = 'app://localhost/index.html';

const settings = () => ({
  executable: path.resolve(process.env.E2E_BUILD_DIR, 'velmirana-fm-desktop'),
  artifactsDir: process.env.E2E_ARTIFACTS_DIR,
});

/**
 * A fresh user: home, data, configuration, cache and runtime folders, and a PATH whose
 * `xdg-open` writes what it is asked to open into `opened.txt` instead of starting a browser.
 */
export function createUserHome(name) {
  const root = mkdtempSync(path.join(process.env.E2E_HOMES_DIR ?? os.tmpdir(), `${name}-`));
  const dirs = Object.fromEntries(
    ['home', 'data', 'config', 'cache', 'runtime', 'tmp', 'bin'].map((dir) => [
      dir,
      path.join(root, dir),
    ]),
  );
  for (const dir of Object.values(dirs)) mkdirSync(dir, { recursive: true, mode: 0o700 });
  const openerLog = path.join(root, 'opened.txt');
  const opener = path.join(dirs.bin, 'xdg-open');
  writeFileSync(opener, `#!/bin/sh\nprintf '%s\\n' "$1" >> '${openerLog}'\n`);
  chmodSync(opener, 0o755);
  return {
    root,
    name,
    storageDir: path.join(dirs.data, APP_ID),
    storageFile: path.join(dirs.data, APP_ID, 'velmirana-storage.json'),
    opened: () => readOptional(openerLog).split('\n').filter(Boolean),
    env: (extra = {}) => ({
      ...process.env,
      HOME: dirs.home,
      XDG_DATA_HOME: dirs.data,
      XDG_CONFIG_HOME: dirs.config,
      XDG_CACHE_HOME: dirs.cache,
      XDG_RUNTIME_DIR: dirs.runtime,
      // Per-user temporary files (the single-instance socket among them) stay with this user,
      // apart from any other copy of the player running on the machine.
      TMPDIR: dirs.tmp,
      PATH: `${dirs.bin}:${process.env.PATH}`,
      QTWEBENGINE_DISABLE_SANDBOX: '1',
      QT_QUICK_BACKEND: 'software',
      ...extra,
    }),
  };
}

/**
 * Starts the player for `user` and connects to its main window's document; `executable` runs
 * another copy of the program than the build's (an installed one).
 */
export async function launchPlayer(user, { label = user.name, executable } = {}) {
  const { artifactsDir } = settings();
  executable ??= settings().executable;
  const port = await freePort();
  const logFile = path.join(artifactsDir, `${label}.player.log`);
  const proc = startProcess(executable, [], {
    env: user.env({ QTWEBENGINE_REMOTE_DEBUGGING: `127.0.0.1:${port}` }),
    logFile,
  });
  const player = { user, proc, pid: proc.pid, label, logFile, browser: null };
  try {
    player.browser = await connect(port, proc);
    player.main = await waitForPage(player.browser, isMainUrl, 'the main window document');
    await waitFor(() => player.main.evaluate(() => Boolean(window.electronAPI)), {
      what: 'window.electronAPI in the main window',
    });
  } catch (error) {
    await stopPlayer(player);
    error.message += `\n--- end of ${logFile} ---\n${tail(logFile, 15)}`;
    throw error;
  }
  return player;
}

/** Starts another copy for the same user, as a second click on the launcher would. */
export function startSecondCopy(user, label) {
  const { executable, artifactsDir } = settings();
  return startProcess(executable, [], {
    env: user.env(),
    logFile: path.join(artifactsDir, `${label}.player.log`),
  });
}

export async function stopPlayer(player) {
  if (!player) return;
  await player.browser?.disconnect();
  await stopProcess(player.proc);
}

export function isMainUrl(url) {
  return url.split('#')[0] === MAIN_URL && !new URL(url).hash.startsWith('#/mini');
}

async function connect(port, proc) {
  const browserURL = `http://127.0.0.1:${port}`;
  let ended = null;
  proc.exited.then((result) => (ended = result));
  await waitFor(
    async () => {
      if (ended) throw new GiveUp(`the player ended (code ${ended.code}, signal ${ended.signal})`);
      const response = await fetch(`${browserURL}/json/version`, {
        signal: AbortSignal.timeout(1000),
      });
      return response.ok;
    },
    { what: `the player's DevTools endpoint on ${browserURL}`, timeoutMs: 20_000, intervalMs: 200 },
  );
  return puppeteer.connect({ browserURL, defaultViewport: null });
}

export async function waitForPage(browser, matchesUrl, what) {
  const target = await waitFor(
    () =>
      browser
        .targets()
        .find((candidate) => candidate.type() === 'page' && matchesUrl(candidate.url())),
    { what, timeoutMs: 15_000 },
  );
  return target.page();
}

export function pagesMatching(browser, matchesUrl) {
  return browser.targets().filter((target) => target.type() === 'page' && matchesUrl(target.url()));
}

function tail(file, lines) {
  return readOptional(file).split('\n').slice(-lines).join('\n');
}

function readOptional(file) {
  try {
    return readFileSync(file, 'utf8');
  } catch {
    return '';
  }
}
