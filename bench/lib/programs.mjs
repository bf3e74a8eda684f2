// Starting the player and the baseline program the same way, and reaching their documents over
// the DevTools protocol. The end-to-end harness's own launcher is not used for the starts that
// are timed: the moment of exec must be taken right at the spawn, with nothing awaited between.
import { performance } from 'node:perf_hooks';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { isMainUrl, waitForPage } from '../../tests/e2e/lib/player.mjs';
import { startProcess, stopProcess } from '../../tests/e2e/lib/processes.mjs';
import { freePort } from '../../tests/e2e/lib/station.mjs';
import { GiveUp, sleep, waitFor } from '../../tests/e2e/lib/wait.mjs';

/** Milliseconds since the Unix epoch on this machine's clock, with sub-millisecond steps. */
export const epochNow = () => performance.timeOrigin + performance.now();

/** Where the player's own documents live. */
export const APP_ORIGIN = 'app://localhost/';

/**
 * The two programs. `documentUrl` tells the window's document from others (the player's mini
 * window, for one).
 */
export function playerProgram(buildDir) {
  return {
    name: 'player',
    executable: path.join(buildDir, 'velmirana-fm-desktop'),
    args: () => [],
    isDocument: isMainUrl,
  };
}

export function baselineProgram(executable) {
  return {
    name: 'baseline',
    executable,
    args: (route) => [route],
    isDocument: (url) => url.startsWith(APP_ORIGIN),
  };
}

/**
 * Starts `program` for `user` (a home made by the harness's createUserHome), with `env` added to
 * its environment, and connects to its document. Resolves with { proc, pid, execAt, browser,
 * page, port }.
 */
export async function launch(program, user, { route, logFile, env: extraEnv = {} }) {
  const port = await freePort();
  const env = user.env({ ...extraEnv, QTWEBENGINE_REMOTE_DEBUGGING: `127.0.0.1:${port}` });
  const execAt = epochNow();
  const proc = startProcess(program.executable, program.args(route), { env, logFile });
  const run = { program, proc, pid: proc.pid, execAt, port, browser: null, page: null };
  try {
    await connect(run);
  } catch (error) {
    await stop(run);
    throw error;
  }
  return run;
}

/** (Re)connects DevTools to a started program and finds its window's document. */
export async function connect(run) {
  const browserURL = `http://127.0.0.1:${run.port}`;
  let ended = null;
  run.proc.exited.then((result) => (ended = result));
  await waitFor(
    async () => {
      if (ended) throw new GiveUp(`${run.program.name} ended (code ${ended.code})`);
      const response = await fetch(`${browserURL}/json/version`, {
        signal: AbortSignal.timeout(1000),
      });
      return response.ok;
    },
    {
      what: `the DevTools endpoint of the ${run.program.name}`,
      timeoutMs: 30_000,
      intervalMs: 250,
    },
  );
  run.browser = await puppeteer.connect({ browserURL, defaultViewport: null });
  run.page = await waitForPage(
    run.browser,
    run.program.isDocument,
    `the ${run.program.name}'s document`,
  );
}

/**
 * Lets go of the DevTools session, so that the engine's debugging agents (network and console
 * reporting) do not run while CPU is measured. The debugging server itself stays.
 */
export async function disconnect(run) {
  await run.browser?.disconnect();
  run.browser = null;
  run.page = null;
}

export async function stop(run) {
  await disconnect(run).catch(() => {});
  await stopProcess(run.proc);
  // What the program leaves behind (profile writes, ended helpers) settles before the next run.
  await sleep(500);
}

/**
 * The moment (epoch ms) of the document's first contentful paint: the engine's own timestamp of
 * the first frame that showed text or an image. The player's document is an empty root until
 * the UI is drawn into it, so for the player this is the first frame with the UI in place.
 */
export function firstContentfulPaint(page, timeoutMs = 60_000) {
  return waitFor(
    () =>
      page.evaluate(() => {
        const [entry] = performance.getEntriesByName('first-contentful-paint');
        return entry ? performance.timeOrigin + entry.startTime : null;
      }),
    { what: 'the first contentful paint', timeoutMs, intervalMs: 100 },
  );
}
