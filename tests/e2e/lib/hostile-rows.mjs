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
import { answersRead, countAnswersRead, twoFrames } from './in-page.mjs';
import { state } from './stream-faults.mjs';
import { usePlayer } from './use-player.mjs';
import { waitFor } from './wait.mjs';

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
        await countAnswersRead(session.page);
        await serveDocument(path, make(sound));
        const read = await answersRead(session.page, path);
        const since = Date.now();
        await readAgain(session.page);
        await waitForRequest(path, since);
        await waitFor(async () => (await answersRead(session.page, path)) > read, {
          what: `the player to read its answer for ${path}`,
          timeoutMs: 20_000,
        });
        await twoFrames(session.page);
        assert.deepEqual(await windowDamage(session.page), []);
        assert.equal((await state(session.player))?.isPlaying, true, 'the sound stopped');
        const opened = session.user.opened();
        assert.ok(!opened.some((url) => url.startsWith(SCRIPT_LINK.slice(0, 11))), `${opened}`);
      });
    }
  });
}
