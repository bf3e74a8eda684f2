// After the computer sleeps, the stream the user wants is asked for anew at once: what the
// player still holds of the old connection is the past.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { describe, test } from 'node:test';
import { promisify } from 'node:util';
import { latestRadioState } from './lib/in-page.mjs';
import { station } from './lib/station.mjs';
import { usePlayer } from './lib/use-player.mjs';
import { sleep, waitFor } from './lib/wait.mjs';

const run = promisify(execFile);
// Longer than the lateness by which the player knows that it slept.
const SLEEP_MS = 15_000;

/** Every process of the player: a sleeping computer stops them all. */
async function playerProcesses(player) {
  const { stdout } = await run('ps', ['-o', 'pid=', '-g', String(player.pid)]);
  return stdout
    .split('\n')
    .map((line) => Number(line.trim()))
    .filter((pid) => pid > 0);
}

describe('back from sleep', () => {
  const session = usePlayer('stream-wake', { play: true });

  test('a playing stream is asked for again at once, and plays', async () => {
    const { player, page } = session;
    const pids = await playerProcesses(player);
    assert.ok(pids.length > 1, `the player's processes: ${pids}`);
    const before = (await station.stats()).streamsTotal;
    for (const pid of pids) process.kill(pid, 'SIGSTOP');
    await sleep(SLEEP_MS);
    for (const pid of pids) process.kill(pid, 'SIGCONT');
    await waitFor(async () => (await station.stats()).streamsTotal > before, {
      what: 'a new stream request after the sleep',
      timeoutMs: 20_000,
    });
    await waitFor(async () => (await latestRadioState(page))?.isPlaying, {
      what: 'the stream to play after the sleep',
      timeoutMs: 20_000,
    });
  });
});
