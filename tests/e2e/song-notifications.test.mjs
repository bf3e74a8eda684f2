// Desktop notifications of new songs, seen by a notification server on the session bus.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { callMpris, startNotificationServer } from './lib/desktop-bus.mjs';
import { clickPlayButton, latestRadioState, recordRelay } from './lib/in-page.mjs';
import { findMainWindow, waitUntilViewable } from './lib/main-window.mjs';
import { createUserHome, launchPlayer, saveScreenshot, stopPlayer } from './lib/player.mjs';
import { station } from './lib/station.mjs';
import { sleep, waitFor } from './lib/wait.mjs';
import { xdotool } from './lib/x11.mjs';

// The player polls the now-playing service every 15 s.
const NEXT_POLL_MS = 25_000;

let server;
let player;
let mainWindow;

before(async () => {
  await station.reset();
  server = await startNotificationServer();
  player = await launchPlayer(createUserHome('song-notifications'));
  mainWindow = await findMainWindow(player);
  await recordRelay(player.main);
  await clickPlayButton(player.main);
  await waitFor(async () => (await latestRadioState(player.main))?.isPlaying, {
    what: 'the stream to play',
    timeoutMs: 20_000,
  });
});

after(async () => {
  if (player) await saveScreenshot(player, 'end');
  await stopPlayer(player);
  await server?.stop();
});

/**
 * Puts the next song on air and waits until the main window shows the song on air. The station
 * also moves on by itself every 20 s, so that may be a later song than the one put on air.
 */
async function nextSong() {
  const before = (await latestRadioState(player.main))?.nowPlaying?.title;
  await station.control({ song: 'advance' });
  return waitFor(
    async () => {
      const [state, { currentSong }] = await Promise.all([
        latestRadioState(player.main),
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
  return player.main.$eval(selector, (element) => element.click());
}

function clickSidebarEntry(label) {
  return player.main.evaluate((text) => {
    const entries = [...document.querySelectorAll('aside button')];
    entries.find((entry) => entry.textContent.trim() === text).click();
  }, label);
}

describe('song notifications', () => {
  test('a new song while the main window is hidden shows one notification', async () => {
    await player.main.evaluate(() => window.electronAPI.closeWindow());
    await waitUntilViewable(mainWindow, false);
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
      await player.main.evaluate(() => localStorage.getItem('velmirana_dnd_mode')),
      'on',
    );
    const song = await nextSong();
    assert.deepEqual(await notificationsOf(song), []);
    await clickInPage('aside button[aria-pressed]');
  });

  test('none with the "Song notifications" switch off', async () => {
    await clickSidebarEntry('Settings');
    await waitFor(() => player.main.$('button[role="switch"][aria-label="Song notifications"]'), {
      what: 'the "Song notifications" switch in Settings',
    });
    await clickInPage('button[role="switch"][aria-label="Song notifications"]');
    const song = await nextSong();
    assert.deepEqual(await notificationsOf(song), []);
    await clickInPage('button[role="switch"][aria-label="Song notifications"]');
  });

  test('none while the main window is the active window', async () => {
    await callMpris('org.mpris.MediaPlayer2.Raise');
    await waitUntilViewable(mainWindow, true);
    await xdotool('windowactivate', '--sync', mainWindow);
    const song = await nextSong();
    assert.deepEqual(await notificationsOf(song), []);
  });
});
