// Another local user tries to catch the player's start through its single-instance socket, or
// to stop it by putting something in the socket's place.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { chmodSync, mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { afterEach, describe, test } from 'node:test';
import { createUserHome, startSecondCopy } from './lib/player.mjs';
import { stopProcess } from './lib/processes.mjs';
import { testProfile } from './lib/test-profile.mjs';
import { usePlayerPerTest } from './lib/use-player.mjs';
import { waitFor, withTimeout } from './lib/wait.mjs';

const OTHER_USER = { uid: 65534, gid: 65534 }; // nobody
const IDENTIFIER = testProfile.identifier;

const session = usePlayerPerTest();
const cleanups = [];

afterEach(async () => {
  for (const cleanup of cleanups.splice(0).reverse()) await cleanup();
});

/** A temporary folder that every user may write into, as /tmp is. */
function sharedTempFolder() {
  const folder = mkdtempSync(path.join(os.tmpdir(), 'velmirana-shared-'));
  chmodSync(folder, 0o1777);
  cleanups.push(async () => rmSync(folder, { recursive: true, force: true }));
  return folder;
}

/**
 * A listener of the other user at `socketPath` that records what it is sent; `folder`, when
 * given, is made first as that user's own.
 */
async function squatter(socketPath, { folder } = {}) {
  const script = `
    const fs = require('node:fs');
    const net = require('node:net');
    ${folder ? `fs.mkdirSync(${JSON.stringify(folder)}, { mode: 0o700 });` : ''}
    const server = net.createServer((socket) => {
      socket.on('data', (data) => process.stdout.write('received ' + data.length + '\\n'));
    });
    server.listen(${JSON.stringify(socketPath)}, () => {
      fs.chmodSync(${JSON.stringify(socketPath)}, 0o777);
      process.stdout.write('listening\\n');
    });`;
  const child = spawn(
    'setpriv',
    [
      `--reuid=${OTHER_USER.uid}`,
      `--regid=${OTHER_USER.gid}`,
      '--clear-groups',
      process.execPath,
      '-e',
      script,
    ],
    { stdio: ['ignore', 'pipe', 'inherit'] },
  );
  let output = '';
  child.stdout.on('data', (data) => (output += data));
  cleanups.push(async () => {
    child.kill();
    await new Promise((resolve) => child.once('exit', resolve));
  });
  await waitFor(() => output.includes('listening'), {
    what: `the other user's listener at ${socketPath}`,
  });
  return { received: () => output.includes('received') };
}

async function playerStartsAndShows(user) {
  const player = await session.launch(user);
  assert.equal(player.proc.child.exitCode, null, 'the player ended instead of showing');
  await waitFor(() => session.page.evaluate(() => document.visibilityState === 'visible'), {
    what: 'the main window to be shown',
  });
}

describe('the single-instance socket belongs to the user alone', () => {
  test("another user's socket at the old shared name receives nothing and the player shows", async () => {
    const shared = sharedTempFolder();
    const user = createUserHome('instance-squatted');
    const userName = os.userInfo().username;
    const other = await squatter(path.join(shared, `${IDENTIFIER}-instance-${userName}`));
    user.env = ((env) => (extra) => ({ ...env(extra), TMPDIR: shared }))(user.env);
    await playerStartsAndShows(user);
    assert.equal(other.received(), false, 'the other user received the start');
  });

  test("without XDG_RUNTIME_DIR, another user's folders at every temporary name change nothing", async () => {
    const shared = sharedTempFolder();
    const user = createUserHome('instance-foreign-folder');
    const base = path.join(shared, `${IDENTIFIER}-${process.getuid()}`);
    const others = [];
    for (const folder of [base, ...Array.from({ length: 8 }, (_, n) => `${base}-${n}`)]) {
      others.push(await squatter(path.join(folder, `${IDENTIFIER}.instance`), { folder }));
    }
    user.env = ((env) => (extra) => {
      const { XDG_RUNTIME_DIR: _unset, ...rest } = env(extra);
      return { ...rest, TMPDIR: shared };
    })(user.env);
    await playerStartsAndShows(user);
    // A second start still finds the first copy and hands over to it.
    const second = startSecondCopy(user, 'instance-foreign-folder-second');
    try {
      assert.deepEqual(await withTimeout(second.exited, 30_000, 'the second copy to end'), {
        code: 0,
        signal: null,
      });
    } finally {
      await stopProcess(second);
    }
    assert.deepEqual(
      others.map((other) => other.received()),
      others.map(() => false),
      'another user received a start',
    );
  });

  test('a directory where the socket goes does not stop the start', async () => {
    const shared = sharedTempFolder();
    const user = createUserHome('instance-directory');
    const runtime = path.join(user.root, 'runtime');
    mkdirSync(path.join(runtime, `${IDENTIFIER}.instance`));
    // The same in the shared temporary folder, where older copies put the socket.
    mkdirSync(path.join(shared, `${IDENTIFIER}-instance-${os.userInfo().username}`));
    user.env = ((env) => (extra) => ({ ...env(extra), TMPDIR: shared }))(user.env);
    await playerStartsAndShows(user);
  });
});
