// What every bench script runs in: the baseline program built, a desktop under Xvfb, the local
// station server and one user home per program, all ended by cleanUp.
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { startDesktopSession } from '../../tests/e2e/lib/desktop-session.mjs';
import { createUserHome } from '../../tests/e2e/lib/player.mjs';
import { startStation } from '../../tests/e2e/lib/station.mjs';
import { sleep } from '../../tests/e2e/lib/wait.mjs';
import { baselineProgram, launch, playerProgram } from './programs.mjs';

export const REPO = fileURLToPath(new URL('../../', import.meta.url));
export const log = (text) => console.log(`bench: ${text}`);

// The baseline is a target of the player's own build, linking the player's platform layer.
function buildBaseline(buildDir) {
  log('building the baseline program');
  const quiet = { cwd: REPO, stdio: ['ignore', 'pipe', 'pipe'], encoding: 'utf8' };
  try {
    execFileSync('cmake', ['--build', buildDir, '--target', 'bench-baseline', '-j2'], quiet);
  } catch (error) {
    throw new Error(
      `the baseline program did not build:\n${error.stdout ?? ''}${error.stderr ?? ''}`,
    );
  }
  return path.join(buildDir, 'bench/baseline/bench-baseline');
}

// Another station server (an end-to-end run, a demo) may hold the station's fixed port a while.
async function startStationWhenFree() {
  const deadline = Date.now() + 5 * 60_000;
  for (;;) {
    try {
      return await startStation();
    } catch (error) {
      if (Date.now() > deadline) throw error;
      log(`the station's port is busy, trying again in 15 s (${error.message.split('\n')[0]})`);
      await sleep(15_000);
    }
  }
}

/**
 * Sets everything up; the caller must await session.cleanUp() whatever happens. A given
 * `baselineExecutable` is used as it is, so that a build folder that must not change (another
 * worktree's) is only read.
 */
async function openSession({ buildDir, artifactsDir, withBaseline = true, baselineExecutable }) {
  const cleanups = [];
  const session = {
    artifactsDir,
    cleanUp: async () => {
      for (const stopIt of cleanups.reverse()) await stopIt().catch(() => {});
      cleanups.length = 0;
    },
  };
  for (const signal of ['SIGINT', 'SIGTERM']) {
    process.on(signal, async () => {
      await session.cleanUp();
      process.exit(130);
    });
  }

  session.player = playerProgram(buildDir);
  try {
    execFileSync('test', ['-x', session.player.executable]);
  } catch {
    throw new Error(`no player at ${session.player.executable}: run "make build-test" first`);
  }
  if (withBaseline) {
    const executable = baselineExecutable
      ? path.resolve(baselineExecutable)
      : buildBaseline(buildDir);
    session.baseline = baselineProgram(executable);
  } else {
    session.baseline = null;
  }

  rmSync(artifactsDir, { recursive: true, force: true });
  mkdirSync(artifactsDir, { recursive: true });
  const homesDir = mkdtempSync(path.join(os.tmpdir(), 'velmirana-bench-'));
  cleanups.push(async () => rmSync(homesDir, { recursive: true, force: true }));
  process.env.E2E_HOMES_DIR = homesDir;

  const desktop = await startDesktopSession(artifactsDir);
  cleanups.push(desktop.stop);
  Object.assign(process.env, {
    DISPLAY: desktop.display,
    DBUS_SESSION_BUS_ADDRESS: desktop.busAddress,
  });
  const station = await startStationWhenFree();
  cleanups.push(station.stop);
  session.desktop = desktop;
  session.station = station;

  // One home each, kept through the run: every start after the first finds its profile made.
  session.users = { player: createUserHome('player'), baseline: createUserHome('baseline') };

  let runCount = 0;
  session.start = (program, route, env) => {
    runCount += 1;
    const logFile = path.join(
      artifactsDir,
      `${String(runCount).padStart(2, '0')}-${program.name}.log`,
    );
    return launch(program, session.users[program.name], { route, logFile, env });
  };
  return session;
}

/**
 * Opens a session, runs `body` with it, cleans up whatever happens and ends the process: with 0
 * when `body` finished, with 1 (the error on the error stream) when it failed.
 */
export async function runInSession(options, body) {
  let session = null;
  let exitCode = 1;
  try {
    session = await openSession(options);
    await body(session);
    exitCode = 0;
  } catch (error) {
    console.error(`bench: ${error.stack ?? error.message}`);
  } finally {
    await session?.cleanUp();
  }
  process.exit(exitCode);
}
