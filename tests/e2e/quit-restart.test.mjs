// Ctrl+Q and a start at once, as a user who restarts the player does: the new start must never be
// handed to the copy that is ending, and each end says in the player's own log what ended it.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { describe, test } from 'node:test';
import { findMainWindow } from './lib/main-window.mjs';
import { createUserHome, launchPlayer, stopPlayer } from './lib/player.mjs';
import { withTimeout } from './lib/wait.mjs';
import { pressKeysIn } from './lib/x11.mjs';

const ROUNDS = 5;

describe('Ctrl+Q and a start right after it', () => {
  test(`the new start shows its window, ${ROUNDS} times in a row`, async (t) => {
    const user = createUserHome('quit-restart');
    let player = await launchPlayer(user, { label: 'quit-restart-0' });
    try {
      for (let round = 1; round <= ROUNDS; round += 1) {
        const ending = player;
        await pressKeysIn(await findMainWindow(ending), 'ctrl+q');
        // Started before the quitting copy has ended: the start a user makes at once.
        const next = launchPlayer(user, { label: `quit-restart-${round}` });
        next.catch(() => {}); // awaited below, once the quitting copy has ended
        const ended = await withTimeout(ending.proc.exited, 20_000, 'the quitting copy to end');
        assert.deepEqual(ended, { code: 0, signal: null });
        await ending.browser.disconnect();
        player = await next;
        const window = await findMainWindow(player);
        t.diagnostic(`round ${round}: the new copy shows window ${window}`);
        assert.match(readFileSync(ending.logFile, 'utf8'), /^\[Host\] Quit: shortcut$/m);
      }
    } finally {
      await stopPlayer(player);
    }
  });
});
