// Station pages in the player's frames that misuse what a page may do: keep its process busy
// forever, fill the disk, play sound of their own. The listener's window, disk and ears stay ours.
import assert from 'node:assert/strict';
import { readdirSync, statSync } from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';
import { callHost, clickPlayButton, latestRadioState } from './lib/in-page.mjs';
import { PAGES, SIDEBAR, clickButton, showPage } from './lib/navigation.mjs';
import { station } from './lib/station.mjs';
import { storedPreferences, waitForPreferencesOnDisk } from './lib/stored-preferences.mjs';
import { usePlayer } from './lib/use-player.mjs';
import { waitFor, withTimeout } from './lib/wait.mjs';
import { waitForMiniPage } from './lib/windows.mjs';

const SCHEDULE_PATH = '/public/velmirana-fm/schedule/embed';
const MiB = 1024 ** 2;
// What the station's pages may keep on the listener's disk, now or after a restart.
const FRAME_STORAGE_LIMIT = 50 * MiB;
// The engine's own caches (HTTP, compiled code, GPU) have bounds of their own; the rest of the
// profile folder is what pages write.
const ENGINE_CACHES = new Set(['Cache', 'Code Cache', 'GPUCache']);
const ANSWER_MS = 20_000;

async function reportsOf(mode) {
  return (await station.stats()).embedReports.filter((report) => report.mode === mode);
}

function waitForReport(mode, matches, what, timeoutMs = 30_000) {
  return waitFor(async () => (await reportsOf(mode)).find(matches), { what, timeoutMs });
}

/** A user's click in the middle of the station frame of the schedule page. */
async function clickInFrame(page) {
  const frame = await waitFor(() => page.$(`iframe[src^="${station.url}${SCHEDULE_PATH}"]`), {
    what: 'the schedule frame',
  });
  const box = await frame.boundingBox();
  await page.mouse.click(box.x + box.width / 2, box.y + 100);
}

function folderBytes(folder) {
  let total = 0;
  for (const entry of readdirSync(folder, { withFileTypes: true })) {
    const full = path.join(folder, entry.name);
    if (entry.isDirectory()) total += folderBytes(full);
    else if (entry.isFile()) total += statSync(full).size;
  }
  return total;
}

/** Bytes under the profile's storage folder, the engine's own caches left out. */
function pageStorageBytes(user) {
  const webview = path.join(user.storageDir, 'webview');
  return readdirSync(webview, { withFileTypes: true })
    .filter((entry) => !ENGINE_CACHES.has(entry.name))
    .map((entry) => path.join(webview, entry.name))
    .reduce(
      (total, full) =>
        total + (statSync(full).isDirectory() ? folderBytes(full) : statSync(full).size),
      0,
    );
}

describe('a station frame that never yields', () => {
  const session = usePlayer('frame-busy', { play: true });

  test('the main window answers and the mini player keeps its spectrum moving', async (t) => {
    const { page, player } = session;
    await station.control({ embed: 'busy' });
    await page.evaluate(() => window.electronAPI.openMiniPlayer());
    const mini = await waitForMiniPage(player);
    await waitFor(
      () =>
        mini.evaluate(() => {
          if (!window.electronAPI) return false;
          window.__e2eFrames = 0;
          window.electronAPI.onFreqData(() => (window.__e2eFrames += 1));
          return true;
        }),
      { what: 'a spectrum counter in the mini player' },
    );
    await showPage(page, 'schedule');
    await waitForReport('busy', (r) => r.event === 'running', 'the busy frame to run its script');

    const answer = await withTimeout(
      page.evaluate(() => Boolean(document.querySelector('aside'))),
      ANSWER_MS,
      'the main window to run script while the frame is busy',
    );
    assert.equal(answer, true);
    const framesAt = async () =>
      withTimeout(
        mini.evaluate(() => ({ frames: window.__e2eFrames, at: performance.now() })),
        ANSWER_MS,
        'the mini player to run script while the frame is busy',
      );
    const first = await framesAt();
    const later = await waitFor(
      async () => {
        const now = await framesAt();
        return now.frames >= first.frames + 60 && now;
      },
      { what: '60 more spectrum frames in the mini player', timeoutMs: 30_000 },
    );
    const perSecond = ((later.frames - first.frames) * 1000) / (later.at - first.at);
    t.diagnostic(`spectrum frames in the mini player with a busy frame: ${perSecond.toFixed(1)}/s`);
  });
});

describe('a station frame that stores all it can', () => {
  const session = usePlayer('frame-storage');

  test('keeps under 50 MB during the run and after a restart; our settings still save', async (t) => {
    const { page, user } = session;
    await station.control({ embed: 'stores' });
    await showPage(page, 'schedule');
    const stored = await waitForReport(
      'stores',
      (r) => r.event === 'stored',
      'the frame to finish storing',
      100_000,
    );
    t.diagnostic(`the frame reports ${JSON.stringify(stored)}`);
    assert.match(stored.worker, /^http/, 'the service worker was not registered');
    assert.ok(
      stored.cacheBytes + stored.idbBytes <= FRAME_STORAGE_LIMIT,
      `the frame stored ${stored.cacheBytes + stored.idbBytes} bytes`,
    );
    const during = pageStorageBytes(user);
    t.diagnostic(`page storage on disk during the run: ${(during / MiB).toFixed(1)} MiB`);
    assert.ok(during <= FRAME_STORAGE_LIMIT, `${during} bytes on disk during the run`);

    // Our own settings: a preference in the document's local storage and a host-stored value.
    await station.control({ embed: 'ok' });
    await clickButton(page, PAGES.home.menu, { within: SIDEBAR });
    await clickButton(page, 'Dark', { within: SIDEBAR });
    const marker = `saved-${Date.now()}`;
    assert.equal(
      (await callHost(page, 'store_set', { key: 'frame-marker', value: marker })).ok,
      true,
    );
    await waitForPreferencesOnDisk(session.player);
    await session.restart('frame-storage-restarted');

    const after = pageStorageBytes(user);
    t.diagnostic(`page storage on disk after the restart: ${(after / MiB).toFixed(1)} MiB`);
    assert.ok(after <= FRAME_STORAGE_LIMIT, `${after} bytes on disk after the restart`);
    assert.equal((await storedPreferences(session.page)).velmirana_theme, 'light');
    assert.deepEqual(await callHost(session.page, 'store_get', { key: 'frame-marker' }), {
      ok: true,
      payload: marker,
    });
  });
});

describe('sound from a station frame', () => {
  const session = usePlayer('frame-audio', { play: true });

  test('media that a frame starts without a press in it is paused at once', async () => {
    await station.control({ embed: 'autoplay' });
    await showPage(session.page, 'schedule');
    const settled = await waitForReport(
      'autoplay',
      (r) => r.event === 'play-settled',
      "the frame's play() to settle",
    );
    // The element itself says that it is paused: it was stopped, not merely slow to start.
    const paused = await waitForReport(
      'autoplay',
      (r) => r.instance === settled.instance && r.event === 'pause' && r.paused === true,
      "the frame's media element to report that it was paused",
    );
    assert.ok(paused);
    // Our own stream plays on.
    assert.equal((await latestRadioState(session.page))?.isPlaying, true);
  });

  test('a press in the frame lets it play; pausing our stream silences it', async () => {
    await station.control({ embed: 'click-play' });
    await showPage(session.page, 'home');
    await showPage(session.page, 'schedule');
    const ready = await waitForReport(
      'click-play',
      (r) => r.event === 'ready',
      'the frame to load',
    );
    await clickInFrame(session.page);
    await waitForReport(
      'click-play',
      (r) => r.instance === ready.instance && r.event === 'playing',
      'the frame to play after the press inside it',
    );
    await clickPlayButton(session.page);
    await waitFor(async () => (await latestRadioState(session.page))?.isPlaying === false, {
      what: 'our stream to pause',
    });
    // The document that played is gone (or its media paused): its sound with it.
    await waitForReport(
      'click-play',
      (r) =>
        r.instance === ready.instance &&
        (r.event === 'pagehide' || (r.event === 'pause' && r.paused === true)),
      'the playing frame to stop',
    );
  });
});
