// Song notifications of hostile songs, seen by a notification server that renders markup in the
// body, as many desktops' servers do: markup, control characters and marks that reorder text,
// and cover pictures that are too large or on hosts the page itself may not load pictures from.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { playerctl, startNotificationServer } from './lib/desktop-bus.mjs';
import { waitUntilViewable } from './lib/main-window.mjs';
import { station } from './lib/station.mjs';
import { usePlayer } from './lib/use-player.mjs';
import { waitFor } from './lib/wait.mjs';

// The player polls the now-playing service every 15 s.
const NEXT_POLL_MS = 25_000;

let server;

usePlayer('hostile-notifications', {
  beforeLaunch: async () => {
    server = await startNotificationServer({ bodyMarkup: true });
  },
  afterStop: () => server?.stop(),
  mainWindow: true,
  play: true,
  // Notifications are shown while the main window is not the one the user looks at.
  afterLaunch: async ({ page, mainWindow }) => {
    await page.evaluate(() => window.electronAPI.closeWindow());
    await waitUntilViewable(mainWindow, false);
  },
});

/** The notification of the song titled `title`, once it has come. */
async function notificationOf(title) {
  try {
    return await waitFor(() => server.shown.find((shown) => shown.summary === title), {
      what: `a notification of ${JSON.stringify(title)}`,
      timeoutMs: NEXT_POLL_MS,
    });
  } catch (error) {
    const summaries = server.shown.map((shown) => shown.summary);
    throw new Error(`${error.message}; shown so far: ${JSON.stringify(summaries)}`);
  }
}

/** A grey square as a data: address of an uncompressed BMP: 320 px make more than 256 KB. */
function bmpAddress(side) {
  const rowBytes = side * 3;
  const pixels = Buffer.alloc(rowBytes * side, 0x80);
  const header = Buffer.alloc(54);
  header.write('BM', 0);
  header.writeUInt32LE(54 + pixels.length, 2);
  header.writeUInt32LE(54, 10);
  header.writeUInt32LE(40, 14);
  header.writeInt32LE(side, 18);
  header.writeInt32LE(side, 22);
  header.writeUInt16LE(1, 26);
  header.writeUInt16LE(24, 28);
  header.writeUInt32LE(pixels.length, 34);
  return `data:image/bmp;base64,${Buffer.concat([header, pixels]).toString('base64')}`;
}

describe("song notifications are plain text, pictures follow the page's rules", () => {
  test('markup, control characters and reordering marks show literally on a markup server', async () => {
    const title = 'Metta\u0007 \u202Etxt.exe\u202C Sutta';
    const artist =
      'Tom & Jerry <a href="https://evil.example/">site</a><img src="file:///etc/passwd">\n';
    await station.control({ song: { title, artist } });
    const shown = await notificationOf('Metta txt.exe Sutta');
    assert.equal(
      shown.body,
      'Tom &amp; Jerry &lt;a href=&quot;https://evil.example/&quot;&gt;site&lt;/a&gt;' +
        '&lt;img src=&quot;file:///etc/passwd&quot;&gt;',
    );
    assert.equal(server.capabilitiesAsked, 1);
  });

  test('a cover on a host the page may not load pictures from is not fetched', async () => {
    const title = 'Foreign cover';
    const before = (await station.stats()).foreignRequests;
    await station.control({ song: { title, art: `${process.env.E2E_FOREIGN_URL}/pixel.png` } });
    const shown = await notificationOf(title);
    assert.equal(shown.image, null);
    assert.equal((await station.stats()).foreignRequests, before);
    assert.equal(await playerctl('metadata', 'mpris:artUrl').catch(() => ''), '');
    assert.equal(server.capabilitiesAsked, 1);
  });

  test('a picture of more than 256 KB in its address reaches neither MPRIS nor notifications', async () => {
    const title = 'Large cover';
    await station.control({ song: { title, art: bmpAddress(320) } });
    const shown = await notificationOf(title);
    assert.equal(shown.image, null);
    assert.equal(await playerctl('metadata', 'xesam:title'), title);
    assert.equal(await playerctl('metadata', 'mpris:artUrl').catch(() => ''), '');
  });

  test('a small picture in its address still comes with the song', async () => {
    const title = 'Small cover';
    const art = bmpAddress(16);
    await station.control({ song: { title, art } });
    const shown = await notificationOf(title);
    assert.deepEqual(shown.image, { width: 16, height: 16, channels: 4, complete: true });
    assert.equal(await playerctl('metadata', 'mpris:artUrl'), art);
  });
});
