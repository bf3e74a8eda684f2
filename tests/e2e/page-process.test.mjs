// A page process that dies takes its window's document with it: the window comes back.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { recordRelay } from './lib/in-page.mjs';
import { findButton } from './lib/navigation.mjs';
import { saveScreenshot } from './lib/pictures.mjs';
import { station } from './lib/station.mjs';
import { rendererPids, state } from './lib/stream-faults.mjs';
import { usePlayer } from './lib/use-player.mjs';
import { waitFor } from './lib/wait.mjs';

describe('a killed page process', () => {
  const session = usePlayer('page-process', { play: true });

  test('after its page process is killed, the window comes back, says it connects, and plays again', async () => {
    const { player } = session;
    // A slow answer keeps the resumed stream connecting long enough to be seen.
    await station.control({ stream: 'slow' });
    const renderers = await rendererPids(player);
    assert.ok(renderers.length > 0, 'no renderer process found');
    const killedAt = Date.now();
    for (const pid of renderers) process.kill(pid, 'SIGKILL');
    // The window loads its document again in the same page.
    await waitFor(
      () =>
        player.main.evaluate(() => Boolean(window.electronAPI && document.querySelector('aside'))),
      { what: 'the main window document to be back', timeoutMs: 20_000 },
    );
    await recordRelay(player.main);
    await findButton(player.main, 'Connecting…', { within: '//main' });
    await waitFor(async () => (await state(player))?.isPlaying, {
      what: 'the stream to play again',
      timeoutMs: 30_000,
    });
    console.log(`window back and playing ${Date.now() - killedAt} ms after the kill`);
    await saveScreenshot(player, 'after-renderer-kill');
  });
});
