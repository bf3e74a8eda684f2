// Quit must not wait for a host that accepts a connection and never answers.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { startSecondCopy } from './lib/player.mjs';
import { stopProcess } from './lib/processes.mjs';
import { station } from './lib/station.mjs';
import { chooseTrayItem } from './lib/tray.mjs';
import { usePlayer } from './lib/use-player.mjs';
import { waitFor, withTimeout } from './lib/wait.mjs';
import { windowsOfProcess } from './lib/x11.mjs';

// Quit ends the program in well under a second on an idle machine. Waiting for the fetch would
// take its 60 s call limit; this bound leaves a loaded machine room and still catches that.
const QUIT_LIMIT_MS = 10_000;

describe('Quit while a fetch waits on a host that never answers', () => {
  // The remote configuration is fetched by the host at start; it now never comes.
  const session = usePlayer('quit-hang', { stationModes: { config: 'hang' } });
  let nextCopy;

  before(async () => {
    await waitFor(
      async () =>
        (await station.stats()).recentRequests.some(({ url }) => url === '/desktop/config.json'),
      { what: 'the configuration fetch to be in flight' },
    );
  });

  after(() => stopProcess(nextCopy));

  test('ends with status 0 at once, and a start meanwhile is not lost', async (t) => {
    const { player } = session;
    const quitAt = await chooseTrayItem(player.pid, 'quit');
    // The user starts the player again at once.
    nextCopy = startSecondCopy(player.user, 'quit-hang-next');
    const ended = await withTimeout(player.proc.exited, 3 * QUIT_LIMIT_MS, 'the player to end');
    const quitMs = Date.now() - quitAt;
    t.diagnostic(`Quit with a fetch in flight took ${quitMs} ms`);
    assert.deepEqual(ended, { code: 0, signal: null });
    assert.ok(quitMs < QUIT_LIMIT_MS, `Quit took ${quitMs} ms`);

    await waitFor(
      async () => (await windowsOfProcess(nextCopy.pid, { visibleOnly: true })).length > 0,
      {
        what: 'the new start to show its window',
        timeoutMs: 20_000,
      },
    );
    assert.equal(nextCopy.child.exitCode, null, 'the new start ended');
  });
});
