import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { findMainWindow, waitUntilViewable } from './lib/main-window.mjs';
import {
  MAIN_TITLE,
  createUserHome,
  isMainUrl,
  launchPlayer,
  pagesMatching,
  saveScreenshot,
  startSecondCopy,
  stopPlayer,
} from './lib/player.mjs';
import { stopProcess } from './lib/processes.mjs';
import { station } from './lib/station.mjs';
import { waitFor, withTimeout } from './lib/wait.mjs';
import { activeWindow, windowsTitled } from './lib/x11.mjs';

const SECOND_COPY_LIMIT_MS = 2000;

let player;
let mainWindow;

before(async () => {
  await station.reset();
  player = await launchPlayer(createUserHome('single-instance'));
  mainWindow = await findMainWindow(player);
});

after(async () => {
  if (player) await saveScreenshot(player, 'end');
  await stopPlayer(player);
});

describe('one running copy per user', () => {
  test("the title bar's close button hides the main window and the program keeps running", async () => {
    const closeButton = await waitFor(() => player.main.$('.drag-region [title="Close"]'), {
      what: 'the close button (title "Close") in the title bar',
    });
    await closeButton.click();
    await waitUntilViewable(mainWindow, false);
    assert.equal(player.proc.child.exitCode, null);
  });

  test('a second start ends with status 0 within 2 s and shows and focuses the first copy', async (t) => {
    const startedAt = Date.now();
    const second = startSecondCopy(player.user, 'single-instance-second');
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

    await waitUntilViewable(mainWindow, true);
    await waitFor(async () => (await activeWindow()) === mainWindow, {
      what: `the main window (${mainWindow}) to be the active window`,
    });
    assert.equal((await windowsTitled(player.pid, MAIN_TITLE)).length, 1);
    assert.equal(pagesMatching(player.browser, isMainUrl).length, 1);
  });
});
