#!/usr/bin/env node
// End-to-end tests of the real program:
//   node tests/e2e/run.mjs --build build-test [tests/e2e/some.test.mjs ...]
// Starts a desktop (Xvfb, session bus, openbox, tint2) and the local station server, then runs
// the test files one after another with node's test runner; each file starts its own player.
import { spawn } from 'node:child_process';
import { accessSync, constants, mkdirSync, mkdtempSync, readdirSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';
import { startDesktopSession } from './lib/desktop-session.mjs';
import { startStation } from './lib/station.mjs';

const REPO = fileURLToPath(new URL('../../', import.meta.url));
const E2E_DIR = path.join(REPO, 'tests/e2e');
// What one file may take in all: room for the longest (the windows' chain of 22 steps), on a
// loaded 2-core machine, where a step that takes 3 s alone can take 20.
const TEST_TIMEOUT_MS = 180_000;

const { values, positionals } = parseArgs({
  options: { build: { type: 'string' } },
  allowPositionals: true,
});
if (!values.build) {
  console.error('usage: node tests/e2e/run.mjs --build <build dir> [test files]');
  process.exit(2);
}
const buildDir = path.resolve(REPO, values.build);
try {
  accessSync(path.join(buildDir, 'velmirana-fm-desktop'), constants.X_OK);
} catch {
  console.error(`no player at ${buildDir}/velmirana-fm-desktop: run "make build-test" first`);
  process.exit(2);
}

const artifactsDir = path.join(REPO, 'test-artifacts/e2e');
rmSync(artifactsDir, { recursive: true, force: true });
mkdirSync(artifactsDir, { recursive: true });

const testFiles = positionals.length
  ? positionals.map((file) => path.resolve(file))
  : readdirSync(E2E_DIR)
      .filter((name) => name.endsWith('.test.mjs'))
      .sort()
      .map((name) => path.join(E2E_DIR, name));

// The test users' homes, removed at the end; what is worth reading goes to the artefacts.
const homesDir = mkdtempSync(path.join(os.tmpdir(), 'velmirana-e2e-'));
const cleanups = [async () => rmSync(homesDir, { recursive: true, force: true })];
const cleanUp = async () => {
  for (const stop of cleanups.reverse()) await stop().catch(() => {});
  cleanups.length = 0;
};
for (const signal of ['SIGINT', 'SIGTERM']) {
  process.on(signal, async () => {
    await cleanUp();
    process.exit(130);
  });
}

let exitCode = 1;
try {
  const desktop = await startDesktopSession(artifactsDir);
  cleanups.push(desktop.stop);
  const station = await startStation();
  cleanups.push(station.stop);
  console.log(
    `e2e: display ${desktop.display}, station ${station.url}, artefacts in ${artifactsDir}`,
  );

  exitCode = await runTests({
    ...desktop.env,
    E2E_BUILD_DIR: buildDir,
    E2E_ARTIFACTS_DIR: artifactsDir,
    E2E_HOMES_DIR: homesDir,
    E2E_FOREIGN_URL: station.foreignUrl,
  });
} catch (error) {
  console.error(`e2e: ${error.message}`);
} finally {
  await cleanUp();
}
process.exit(exitCode);

function runTests(env) {
  // One file at a time: they share the station server and the screen, and each starts a player.
  const args = [
    '--test',
    '--test-reporter=spec',
    '--test-concurrency=1',
    `--test-timeout=${TEST_TIMEOUT_MS}`,
    ...testFiles,
  ];
  const runner = spawn(process.execPath, args, { env, stdio: 'inherit', cwd: REPO });
  cleanups.push(async () => runner.exitCode === null && runner.kill('SIGTERM'));
  return new Promise((resolve) => runner.on('exit', (code) => resolve(code ?? 1)));
}
