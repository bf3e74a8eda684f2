// A station whose answers turn hostile: bodies that are far too large or never end, and a
// promotions host that never answers while the user reaches for the mini player.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { describe, test } from 'node:test';
import { SIDEBAR, clickButton, showPage } from './lib/navigation.mjs';
import { station } from './lib/station.mjs';
import { usePlayer } from './lib/use-player.mjs';
import { waitForPairState } from './lib/windows.mjs';

const CONFIG_URL = `${station.url}/desktop/config.json`;
// What a fetch may add to the host's peak memory: the 8 MiB body and its parsed copy, with room.
const FETCH_MEMORY_GROWTH_LIMIT_KB = 96 * 1024;
// Both happen at once on an idle machine. A fetch read to the end of an endless body, or a window
// command that waited for the hanging promotions fetch (its call limit is 60 s), takes far
// longer; these bounds leave a loaded machine room and still catch that.
const FETCH_LIMIT_MS = 20_000;
const MINI_PLAYER_LIMIT_MS = 15_000;

const session = usePlayer('hostile-answers', { mainWindow: true });

/** The host process's peak resident memory so far, in kB. */
function hostPeakMemoryKb() {
  const status = readFileSync(`/proc/${session.player.pid}/status`, 'utf8');
  return Number(/^VmHWM:\s+(\d+) kB/m.exec(status)[1]);
}

describe('fetch_json refuses bodies that are too large', () => {
  for (const mode of ['large', 'endless']) {
    test(`a ${mode} body fails at once without the host's memory growing`, async (t) => {
      await station.control({ config: mode });
      const peakBefore = hostPeakMemoryKb();
      const startedAt = Date.now();
      const answer = await session.page
        .evaluate((url) => window.electronAPI.fetchJson(url), CONFIG_URL)
        .finally(() => station.control({ config: 'valid' }));
      const elapsedMs = Date.now() - startedAt;
      const growthKb = hostPeakMemoryKb() - peakBefore;
      t.diagnostic(`${mode}: null after ${elapsedMs} ms, host peak memory +${growthKb} kB`);
      assert.equal(answer, null);
      assert.ok(elapsedMs < FETCH_LIMIT_MS, `the fetch took ${elapsedMs} ms`);
      assert.ok(growthKb < FETCH_MEMORY_GROWTH_LIMIT_KB, `the host's peak grew by ${growthKb} kB`);
    });
  }
});

describe('window commands never wait for fetches', () => {
  test('the Mini Player button works at once while the promotions host hangs', async (t) => {
    await station.control({ ads: 'hang' });
    // Every visit to the home page asks for the promotions document again.
    for (let visit = 0; visit < 8; visit += 1) {
      await showPage(session.page, 'schedule');
      await showPage(session.page, 'home');
    }
    await waitForPairState(session.player, session.mainWindow, 'S1');
    const startedAt = Date.now();
    await clickButton(session.page, 'Mini Player', { within: SIDEBAR });
    await waitForPairState(session.player, session.mainWindow, 'S3', 70_000);
    const elapsedMs = Date.now() - startedAt;
    t.diagnostic(`the mini player opened ${elapsedMs} ms after the click`);
    await session.page.evaluate(() => window.electronAPI.closeMiniPlayer());
    await waitForPairState(session.player, session.mainWindow, 'S1', 70_000);
    await station.control({ ads: 'all' });
    assert.ok(elapsedMs < MINI_PLAYER_LIMIT_MS, `the mini player took ${elapsedMs} ms`);
  });
});
