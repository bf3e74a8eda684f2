// What a screen reader is told: the new song when the listener asked for it, and the window's
// content as the system's accessibility bus (AT-SPI) exposes it.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { describe, test } from 'node:test';
import { showPage, switchSetting } from './lib/navigation.mjs';
import { station } from './lib/station.mjs';
import { usePlayer } from './lib/use-player.mjs';
import { waitFor } from './lib/wait.mjs';

const run = promisify(execFile);
const TREE_SCRIPT = fileURLToPath(new URL('./lib/atspi-tree.py', import.meta.url));

/**
 * Says on the session's accessibility bus what a screen reader says as it starts: assistive
 * technology is on. Qt then exposes the windows over AT-SPI, and the player builds the pages'
 * tree from the start. Said off again after the suite, for the suites after it.
 */
const setAccessibilityEnabled = (on) =>
  run('dbus-send', [
    '--session',
    '--print-reply',
    '--dest=org.a11y.Bus',
    '/org/a11y/bus',
    'org.freedesktop.DBus.Properties.Set',
    'string:org.a11y.Status',
    'string:IsEnabled',
    `variant:boolean:${on}`,
  ]);

const session = usePlayer('screen-reader', {
  beforeLaunch: () => setAccessibilityEnabled(true),
  afterStop: () => setAccessibilityEnabled(false),
  pauseAndRewind: false,
  play: { withTitle: true },
});

const announced = (page) =>
  page.$eval('[data-testid="song-announcer"]', (region) => ({
    live: region.getAttribute('aria-live'),
    text: region.textContent,
  }));
const titleShown = (page) => page.$eval('main h2', (title) => title.textContent);

/** Puts a song on air and waits until the window shows it. */
async function putOnAir(page, song) {
  await station.control({ song });
  await waitFor(async () => (await titleShown(page)) === song.title, {
    what: `"${song.title}" in the window`,
    timeoutMs: 30_000,
  });
}

describe('"Announce new songs"', () => {
  test('off (as it starts), a new song is not announced', async () => {
    const { page } = session;
    await showPage(page, 'home');
    await putOnAir(page, { title: 'Dhammapada Verse One', artist: 'Ven. Sumedha' });
    assert.deepEqual(await announced(page), { live: 'polite', text: '' });
  });

  test('on, the new song is announced by title and artist', async () => {
    const { page } = session;
    await switchSetting(page, 'Announce new songs', true);
    await showPage(page, 'home');
    await putOnAir(page, { title: 'Evening Chanting', artist: 'Velmirana Sangha' });
    assert.deepEqual(await announced(page), {
      live: 'polite',
      text: 'Now playing: Evening Chanting by Velmirana Sangha',
    });
  });
});

test('the accessibility bus shows "Play Live" as a push button, the volume slider with its value, and the title on air', async () => {
  const { page, player } = session;
  await showPage(page, 'home');
  // Paused, so that the home page's button says "Play Live".
  await page.click('section[aria-label="Player"] button[aria-label="Pause"]');
  await waitFor(
    async () => (await page.$x('//main//button[normalize-space(.)="Play Live"]')).length > 0,
    {
      what: '"Play Live" on the home page',
    },
  );
  const title = await titleShown(page);

  const tree = await waitFor(
    async () => {
      const { stdout } = await run('/usr/bin/python3', [TREE_SCRIPT, String(player.pid), '10'], {
        env: player.user.env(),
        maxBuffer: 64 * 1024 * 1024,
        timeout: 30_000,
      });
      const nodes = stdout
        .split('\n')
        .filter(Boolean)
        .map((line) => JSON.parse(line));
      // The page's content arrives in the tree a little after the window.
      return nodes.some(({ name }) => name === 'Play Live') && nodes;
    },
    { what: 'the window content on the accessibility bus', timeoutMs: 120_000, intervalMs: 2000 },
  );

  const named = (name) => tree.filter((node) => node.name === name);
  assert.ok(
    named('Play Live').some(({ role }) => role === 'push button'),
    `"Play Live" is exposed as ${JSON.stringify(named('Play Live'))}`,
  );
  const volume = named('Volume').find(({ role }) => role === 'slider');
  assert.ok(volume, `the volume is exposed as ${JSON.stringify(named('Volume'))}`);
  assert.equal(typeof volume.value, 'number');
  assert.ok(
    tree.some(({ name, text }) => name === title || text === title),
    `the title on air, "${title}", is in the tree`,
  );
});
