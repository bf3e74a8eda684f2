// The table of hostile documents for one document the player reads while it runs: each row
// serves a hostile version, has the player read it the way a user would, and checks the window.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  HOSTILE_VARIANTS,
  SCRIPT_LINK,
  serveDocument,
  soundDocument,
  waitForRequest,
  windowDamage,
} from './hostile-documents.mjs';
import { state } from './stream-faults.mjs';
import { usePlayer } from './use-player.mjs';
import { sleep } from './wait.mjs';

/**
 * `path` is the document's address on the station, `modes` the station modes that make its
 * sound version richest, and `readAgain(page)` what makes the player ask for it once more.
 */
export function hostileDocumentRows({ name, path, modes = {}, readAgain }) {
  describe(`hostile ${name} documents`, () => {
    let sound;
    const session = usePlayer(`hostile-${path.split('/')[1]}`, {
      stationModes: modes,
      beforeLaunch: async () => {
        sound = await soundDocument(path);
      },
      play: true,
    });

    for (const [variant, make] of HOSTILE_VARIANTS) {
      test(variant, async () => {
        await serveDocument(path, make(sound));
        const since = Date.now();
        await readAgain(session.page);
        await waitForRequest(path, since);
        // Time for the answer to be read and drawn.
        await sleep(1500);
        assert.deepEqual(await windowDamage(session.page), []);
        assert.equal((await state(session.player))?.isPlaying, true, 'the sound stopped');
        const opened = session.user.opened();
        assert.ok(!opened.some((url) => url.startsWith(SCRIPT_LINK.slice(0, 11))), `${opened}`);
      });
    }
  });
}
