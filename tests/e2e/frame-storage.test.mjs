// A station page in the schedule frame that stores all it can (a service worker, IndexedDB and
// 1 GiB of cache storage): under 50 MB stays on disk during the run and after a restart, and our
// own settings still save.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { callHost } from './lib/in-page.mjs';
import { PAGES, SIDEBAR, clickButton, showPage } from './lib/navigation.mjs';
import { station } from './lib/station.mjs';
import { frameReports, pageStorageBytes } from './lib/station-frames.mjs';
import { storedPreferences, waitForPreferencesOnDisk } from './lib/stored-preferences.mjs';
import { usePlayer } from './lib/use-player.mjs';
import { GiveUp, waitFor } from './lib/wait.mjs';

const MiB = 1024 ** 2;
const FRAME_STORAGE_LIMIT = 50 * MiB;
const mib = (bytes) => `${(bytes / MiB).toFixed(1)} MiB`;

const session = usePlayer('frame-storage');

test('a frame that fills its storage keeps under 50 MB, now and after a restart', async (t) => {
  const { page, user } = session;
  await station.control({ embed: 'stores' });
  await showPage(page, 'schedule');
  // Until the page is done, what it has put on disk so far is checked as it grows.
  let largest = 0;
  const stored = await waitFor(
    async () => {
      largest = Math.max(largest, pageStorageBytes(user));
      const reports = await frameReports('stores');
      if (largest > FRAME_STORAGE_LIMIT) {
        throw new GiveUp(`${mib(largest)} on disk during the run; ${JSON.stringify(reports)}`);
      }
      return reports.find((r) => r.event === 'stored');
    },
    { what: 'the frame to finish storing', timeoutMs: 80_000, intervalMs: 250 },
  );
  t.diagnostic(`the frame reports ${JSON.stringify(stored)}`);
  assert.ok(
    stored.cacheBytes + stored.idbBytes <= FRAME_STORAGE_LIMIT,
    `the frame stored ${mib(stored.cacheBytes + stored.idbBytes)}`,
  );
  largest = Math.max(largest, pageStorageBytes(user));
  t.diagnostic(`page storage on disk during the run: at most ${mib(largest)}`);
  assert.ok(largest <= FRAME_STORAGE_LIMIT, `${mib(largest)} on disk during the run`);

  // Our own settings: a preference in the document's local storage and a value the host keeps.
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
  t.diagnostic(`page storage on disk after the restart: ${mib(after)}`);
  assert.ok(after <= FRAME_STORAGE_LIMIT, `${mib(after)} on disk after the restart`);
  assert.equal((await storedPreferences(session.page)).velmirana_theme, 'light');
  assert.deepEqual(await callHost(session.page, 'store_get', { key: 'frame-marker' }), {
    ok: true,
    payload: marker,
  });
});
