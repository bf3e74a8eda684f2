// Desktop notifications of new songs, seen by a notification server on the session bus.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { callMpris, startNotificationServer } from './lib/desktop-bus.mjs';
import { latestRadioState } from './lib/in-page.mjs';
import { waitUntilViewable } from './lib/main-window.mjs';
import { station } from './lib/station.mjs';
import { usePlayer } from './lib/use-player.mjs';
import { sleep, waitFor } from './lib/wait.mjs';
import { xdotool } from './lib/x11.mjs';

// The player polls the now-playing service every 15 s.
const NEXT_POLL_MS = 25_000;

let server;

const session = usePlayer('song-notifications', {
  beforeLaunch: async () => {
    server = await startNotificationServer();
  },
  afterStop: () => server?.stop(),
  mainWindow: true,
  play: true,
});

/**
 * Puts the next song on air and waits until the main window shows the song on air. The station
 * also moves on by itself every 20 s, so that may be a later song than the one put on air.
 */
async function nextSong() {
  const before = (await latestRadioState(session.page))?.nowPlaying?.title;
  await station.control({ song: 'advance' });
  return waitFor(
    async () => {
      const [state, { currentSong }] = await Promise.all([
        latestRadioState(session.page),
        station.stats(),
      ]);
      const shown = state?.nowPlaying?.title;
      return shown !== before && shown === currentSong.title && currentSong;
    },
    { what: 'the player to show the next song on air', timeoutMs: NEXT_POLL_MS },
  );
}

/** The song's notifications, once the host has had a moment to send them. */
async function notificationsOf(song) {
  await sleep(1500);
  return server.shown.filter((shown) => shown.summary === song.title);
}

/** Clicks a control of the main document in the DOM: the window may be hidden. */
function clickInPage(selector) {
  return session.page.$eval(selector, (element) => element.click());
}

function clickSidebarEntry(label) {
  return session.page.evaluate((text) => {
    const entries = [...document.querySelectorAll('aside button')];
    entries.find((entry) => entry.textContent.trim() === text).click();
  }, label);
}

describe('song notifications', () => {
  test('a new song while the main window is hidden shows one notification', async () => {
    await session.page.evaluate(() => window.electronAPI.closeWindow());
    await waitUntilViewable(session.mainWindow, false);
    const song = await nextSong();
    const shown = await waitFor(
      async () => (await notificationsOf(song)).length && notificationsOf(song),
      {
        what: `a notification of "${song.title}"`,
      },
    );
    assert.equal(shown.length, 1, JSON.stringify(shown));
    assert.deepEqual(
      { appName: shown[0].appName, body: shown[0].body, desktopEntry: shown[0].desktopEntry },
      { appName: 'Velmirana FM', body: song.artist, desktopEntry: 'lk.velmirana.desktop' },
    );
  });

  test('none while Do Not Disturb is on', async () => {
    await clickInPage('aside button[aria-pressed]');
    assert.equal(
      await session.page.evaluate(() => localStorage.getItem('velmirana_dnd_mode')),
      'on',
    );
    const song = await nextSong();
    assert.deepEqual(await notificationsOf(song), []);
    await clickInPage('aside button[aria-pressed]');
  });

  test('none with the "Song notifications" switch off', async () => {
    await clickSidebarEntry('Settings');
    await waitFor(() => session.page.$('button[role="switch"][aria-label="Song notifications"]'), {
      what: 'the "Song notifications" switch in Settings',
    });
    await clickInPage('button[role="switch"][aria-label="Song notifications"]');
    const song = await nextSong();
    assert.deepEqual(await notificationsOf(song), []);
    await clickInPage('button[role="switch"][aria-label="Song notifications"]');
  });

  test('none while the main window is the active window', async () => {
    await callMpris('org.mpris.MediaPlayer2.Raise');
    await waitUntilViewable(session.mainWindow, true);
    await xdotool('windowactivate', '--sync', session.mainWindow);
    const song = await nextSong();
    assert.deepEqual(await notificationsOf(song), []);
  });
});
