// The station's configuration document, read once at start, answering hostile versions: each
// row starts the player against one and plays.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import {
  HOSTILE_VARIANTS,
  serveDocument,
  soundDocument,
  waitForRequest,
  windowDamage,
} from './lib/hostile-documents.mjs';
import { recordRelay, startPlaying } from './lib/in-page.mjs';
import { createUserHome, launchPlayer, stopPlayer } from './lib/player.mjs';
import { station } from './lib/station.mjs';
import { sleep } from './lib/wait.mjs';

const CONFIG_PATH = '/desktop/config.json';

describe('hostile configuration documents', () => {
  let sound;
  let player;

  before(async () => {
    await station.reset();
    sound = await soundDocument(CONFIG_PATH);
  });

  after(async () => {
    await station.reset();
    await stopPlayer(player);
  });

  for (const [variant, make] of HOSTILE_VARIANTS) {
    test(variant, async () => {
      await serveDocument(CONFIG_PATH, make(sound));
      const since = Date.now();
      player = await launchPlayer(createUserHome('hostile-config'));
      await waitForRequest(CONFIG_PATH, since);
      await sleep(500);
      await recordRelay(player.main);
      // Whatever the document said, the stream plays from a web address.
      await startPlaying(player.main);
      assert.deepEqual(await windowDamage(player.main), []);
      await stopPlayer(player);
      player = null;
    });
  }
});
