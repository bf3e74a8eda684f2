import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { describe, test } from 'node:test';
import { callHost } from './lib/in-page.mjs';
import { findMainWindow } from './lib/main-window.mjs';
import { STATION_URL, station } from './lib/station.mjs';
import { usePlayer } from './lib/use-player.mjs';
import { waitFor } from './lib/wait.mjs';
import { netWmState } from './lib/x11.mjs';

// The key that the station's embed pages try to write if they find a way into the host.
const EMBED_MARKER_KEY = 'embed-probe-marker';

const session = usePlayer('host-bridge');

describe('host key-value store', () => {
  test('a value set with store_set is written in the fixed layout and survives a restart', async () => {
    const key = 'greeting';
    const value = 'line one\n"quoted" \\ tab\there — වෙල්මිරාන FM';
    assert.equal(
      await session.page.evaluate((k, v) => window.electronAPI.setItem(k, v), key, value),
      true,
    );
    // JSON.stringify escapes exactly as the file format does: quote, backslash and control
    // characters, nothing else.
    const expected = `{\n  ${JSON.stringify(key)}: ${JSON.stringify(value)}\n}`;
    assert.deepEqual(readFileSync(session.user.storageFile), Buffer.from(expected, 'utf8'));

    await session.restart('host-bridge-restarted');
    assert.equal(await session.page.evaluate((k) => window.electronAPI.getItem(k), key), value);
  });
});

describe('host commands', () => {
  test('get_platform answers "linux", and so does the facade', async () => {
    assert.deepEqual(await callHost(session.page, 'get_platform'), { ok: true, payload: 'linux' });
    assert.equal(await session.page.evaluate(() => window.electronAPI.getPlatform()), 'linux');
  });

  test('openExternal hands a web address to the system opener', async () => {
    const url = `${STATION_URL}/referral`;
    assert.equal(await session.page.evaluate((u) => window.electronAPI.openExternal(u), url), true);
    await waitFor(() => session.user.opened().includes(url), {
      what: `xdg-open to be called with ${url}`,
    });
  });
});

describe('engine switches', () => {
  // The host passes its script-engine switches as one double-quoted value; were the quotes lost
  // on the way, the engine would take the first switch alone and the page would get no gc.
  test("the page's script engine offers the full collection that the main window asks for", async () => {
    assert.equal(await session.page.evaluate(() => typeof globalThis.gc), 'function');
  });
});

describe('isolation of embedded pages', () => {
  test('a station page in a frame of the main window finds no bridge and cannot write to the store', async () => {
    // The same frame the schedule page shows, added directly so that only the host is tested.
    await session.page.evaluate((src) => {
      const frame = document.createElement('iframe');
      frame.src = src;
      frame.style.cssText = 'position:fixed;left:0;bottom:0;width:400px;height:200px';
      document.body.append(frame);
    }, `${STATION_URL}/public/velmirana-fm/schedule/embed`);
    const report = await waitFor(
      async () =>
        (await station.stats()).embedReports.find(
          (entry) => entry.page === 'schedule' && entry.framed,
        ),
      { what: "the framed schedule page's bridge report", timeoutMs: 15_000 },
    );
    const {
      qt,
      webChannelTransport,
      hostObject,
      electronAPI,
      parentElectronAPI,
      topElectronAPI,
      storeSetAttempts,
    } = report;
    assert.deepEqual(
      {
        qt,
        webChannelTransport,
        hostObject,
        electronAPI,
        parentElectronAPI,
        topElectronAPI,
        storeSetAttempts,
      },
      {
        qt: 'absent',
        webChannelTransport: 'absent',
        hostObject: 'absent',
        electronAPI: 'absent',
        parentElectronAPI: 'threw SecurityError',
        topElectronAPI: 'threw SecurityError',
        storeSetAttempts: [],
      },
    );
    assert.equal(
      await session.page.evaluate((k) => window.electronAPI.getItem(k), EMBED_MARKER_KEY),
      null,
    );
  });
});

describe('permission check on window operations', () => {
  test('window.minimize works and window.unminimize is refused', async () => {
    const mainWindow = await findMainWindow(session.player);
    const isMinimized = async () => (await netWmState(mainWindow)).includes('_NET_WM_STATE_HIDDEN');
    assert.deepEqual(await callHost(session.page, 'window.minimize'), { ok: true, payload: null });
    await waitFor(isMinimized, { what: 'the main window to be minimised (_NET_WM_STATE_HIDDEN)' });

    assert.deepEqual(await callHost(session.page, 'window.unminimize'), {
      ok: false,
      payload: 'window.unminimize not allowed',
    });
    assert.ok(await isMinimized(), 'the main window was restored');
  });
});
