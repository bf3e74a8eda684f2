// The table of hostile documents for one document the player reads while it runs: each row
// serves a hostile version, has the player read it the way a user would, and checks the window.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import {
  HOSTILE_VARIANTS,
  SCRIPT_LINK,
  serveDocument,
  soundDocument,
  waitForRequest,
  windowDamage,
} from './hostile-documents.mjs';
import { recordRelay } from './in-page.mjs';
import { createUserHome, launchPlayer, saveScreenshot, stopPlayer } from './player.mjs';
import { station } from './station.mjs';
import { startPlaying, state } from './stream-faults.mjs';
import { sleep } from './wait.mjs';

/**
 * `path` is the document's address on the station, `modes` the station modes that make its
 * sound version richest, and `readAgain(page)` what makes the player ask for it once more.
 */
export function hostileDocumentRows({ name, path, modes = {}, readAgain }) {
  describe(`hostile ${name} documents`, () => {
    let player;
    let sound;

    before(async () => {
      await station.reset();
      await station.control(modes);
      sound = await soundDocument(path);
      player = await launchPlayer(createUserHome(`hostile-${path.split('/')[1]}`));
      await recordRelay(player.main);
      await startPlaying(player);
    });

    after(async () => {
      await station.reset();
      if (player) await saveScreenshot(player, 'end');
      await stopPlayer(player);
    });

    for (const [variant, make] of HOSTILE_VARIANTS) {
      test(variant, async () => {
        await serveDocument(path, make(sound));
        const since = Date.now();
        await readAgain(player.main);
        await waitForRequest(path, since);
        // Time for the answer to be read and drawn.
        await sleep(1500);
        assert.deepEqual(await windowDamage(player.main), []);
        assert.equal((await state(player))?.isPlaying, true, 'the sound stopped');
        const opened = player.user.opened();
        assert.ok(!opened.some((url) => url.startsWith(SCRIPT_LINK.slice(0, 11))), `${opened}`);
      });
    }
  });
}
