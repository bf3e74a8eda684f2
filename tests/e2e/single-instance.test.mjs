import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { waitUntilViewable } from './lib/main-window.mjs';
import { MAIN_TITLE, isMainUrl, pagesMatching, startSecondCopy } from './lib/player.mjs';
import { stopProcess } from './lib/processes.mjs';
import { usePlayer } from './lib/use-player.mjs';
import { waitFor, withTimeout } from './lib/wait.mjs';
import { activeWindow, windowsTitled } from './lib/x11.mjs';

// A second start hands over and ends in a fraction of a second on an idle machine. Waiting for a
// copy that never listens takes 5 s (the lock waits), and a copy that does not find the first one
// runs on; this bound leaves a loaded machine room and still catches both.
const SECOND_COPY_LIMIT_MS = 4500;

const session = usePlayer('single-instance', { mainWindow: true });

describe('one running copy per user', () => {
  test("the title bar's close button hides the main window and the program keeps running", async () => {
    const closeButton = await waitFor(() => session.page.$('.drag-region [title="Close"]'), {
      what: 'the close button (title "Close") in the title bar',
    });
    await closeButton.click();
    await waitUntilViewable(session.mainWindow, false);
    assert.equal(session.player.proc.child.exitCode, null);
  });

  test('a second start ends with status 0 at once and shows and focuses the first copy', async (t) => {
    const startedAt = Date.now();
    const second = startSecondCopy(session.user, 'single-instance-second');
    let ended;
    try {
      ended = await withTimeout(second.exited, 10_000, 'the second copy to end');
    } finally {
      await stopProcess(second);
    }
    const elapsedMs = Date.now() - startedAt;
    t.diagnostic(`the second copy ended after ${elapsedMs} ms`);
    assert.deepEqual(ended, { code: 0, signal: null });
    assert.ok(elapsedMs < SECOND_COPY_LIMIT_MS, `the second copy took ${elapsedMs} ms`);

    await waitUntilViewable(session.mainWindow, true);
    await waitFor(async () => (await activeWindow()) === session.mainWindow, {
      what: `the main window (${session.mainWindow}) to be the active window`,
    });
    assert.equal((await windowsTitled(session.player.pid, MAIN_TITLE)).length, 1);
    assert.equal(pagesMatching(session.player.browser, isMainUrl).length, 1);
  });
});
